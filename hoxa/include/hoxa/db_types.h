#pragma once
// Small enumerations shared by the database headers.

namespace HxDb {

enum OpenMode : int {
  kForRead = 0,
  kForWrite = 1,
  kForNotify = 2,
};

// How a stored object identifier relates the holder to the object it names.
enum ReferenceKind : int {
  kSoftPointerRef = 0,  // a plain reference; the object may go away
  kHardPointerRef = 1,  // the object must stay while the holder exists
  kSoftOwnershipRef = 2,
  kHardOwnershipRef = 3,  // the holder owns the object
};

// Entity visibility as stored (1 = invisible).
enum Visibility : int {
  kVisible = 0,
  kInvisible = 1,
};

}  // namespace HxDb
