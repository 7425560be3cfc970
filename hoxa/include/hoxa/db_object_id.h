#pragma once
// Object identifiers. An identifier names one object of one database by the
// database's serial number and the object's handle; it is a plain value that
// stays safe to keep, copy and compare after the object, or its database, has
// gone (it then reports itself as not valid). Compare identifiers only with
// these operators.
#include <stdint.h>

#include "hoxa/db_types.h"
#include "hoxa/error_status.h"

class HxDbDatabase;
class HxDbObject;
class HxRxClass;

// Handles are unique within a database, never reused, and kept in files.
using HxDbHandle = uint64_t;

class HxDbObjectId {
 public:
  constexpr HxDbObjectId() = default;
  // For the database's own use and file readers.
  constexpr HxDbObjectId(uint32_t databaseSerial, HxDbHandle handle)
      : databaseSerial_(handle == 0 ? 0 : databaseSerial), handle_(databaseSerial == 0 ? 0 : handle) {}

  static const HxDbObjectId kNull;

  bool isNull() const { return handle_ == 0; }
  // The object exists in memory (erased or not).
  bool isValid() const;
  // The object exists and is erased, or it has been deleted from memory.
  bool isErased() const;
  HxDbDatabase* database() const;
  HxDbHandle handle() const { return handle_; }
  uint32_t databaseSerial() const { return databaseSerial_; }
  // The class of the object without opening it; nullptr when not valid.
  HxRxClass* objectClass() const;
  // Opens the object, as hxdbOpenHxDbObject does.
  Hoxa::ErrorStatus openObject(HxDbObject*& object, HxDb::OpenMode mode,
                               bool openErased = false) const;

  friend bool operator==(const HxDbObjectId& a, const HxDbObjectId& b) {
    return a.databaseSerial_ == b.databaseSerial_ && a.handle_ == b.handle_;
  }
  friend bool operator!=(const HxDbObjectId& a, const HxDbObjectId& b) { return !(a == b); }
  friend bool operator<(const HxDbObjectId& a, const HxDbObjectId& b) {
    return a.databaseSerial_ != b.databaseSerial_ ? a.databaseSerial_ < b.databaseSerial_
                                                  : a.handle_ < b.handle_;
  }
  friend bool operator>(const HxDbObjectId& a, const HxDbObjectId& b) { return b < a; }
  friend bool operator<=(const HxDbObjectId& a, const HxDbObjectId& b) { return !(b < a); }
  friend bool operator>=(const HxDbObjectId& a, const HxDbObjectId& b) { return !(a < b); }

 private:
  uint32_t databaseSerial_ = 0;
  HxDbHandle handle_ = 0;
};

inline constexpr HxDbObjectId HxDbObjectId::kNull{};
