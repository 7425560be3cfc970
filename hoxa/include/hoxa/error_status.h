#pragma once
// Status of every database and runtime-class call. 0 means success; callers
// test against eOk. A few values are fixed because modules test for them by
// number (eKeyNotFound 22, eWasErased 80); the rest only need to differ.

namespace Hoxa {

enum ErrorStatus : int {
  eOk = 0,
  eNotImplemented = 1,
  eInvalidInput = 2,
  eOutOfMemory = 3,
  eNullObjectId = 4,
  eNullObjectPointer = 5,
  eNullPtr = 6,
  eUnknownHandle = 7,
  eNotInDatabase = 8,
  eAlreadyInDb = 9,
  eWrongDatabase = 10,
  eNotThatKindOfClass = 11,
  eDuplicateKey = 12,
  eDuplicateRecordName = 13,
  eInvalidKey = 14,
  eInvalidSymbolTableName = 15,
  eNotOpenForRead = 16,
  eNotOpenForWrite = 17,
  eNotOpenForNotify = 18,
  eWasOpenForRead = 19,
  eWasOpenForWrite = 20,
  eWasOpenForNotify = 21,
  eKeyNotFound = 22,
  eAtMaxReaders = 23,
  eWasNotErased = 24,
  eEndOfFile = 25,
  eInvalidFileFormat = 26,
  eNoDatabase = 27,
  eInvalidDxfCode = 28,
  eXdataSizeExceeded = 29,
  eInvalidExtents = 30,
  eClassNotFound = 31,
  eDuplicateClassName = 32,
  eParentClassNotFound = 33,
  eCommandNotFound = 34,
  eGroupNotFound = 35,
  eReactorNotFound = 36,
  eAlreadyActive = 37,
  eNoActiveTransaction = 38,
  eCannotEraseRecord = 39,
  eIteratorDone = 40,
  eWasOpenInTransaction = 41,
  eInvalidOwnerObject = 42,
  eWasErased = 80,
  ePermanentlyErased = 81,
  eWasNotAppended = 82,
};

// A short English name of the status, for diagnostics ("eWasErased").
const char* errorStatusName(ErrorStatus status);

}  // namespace Hoxa
