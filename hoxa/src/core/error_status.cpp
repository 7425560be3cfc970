/*
 * Turns a status code into the spelling of its enumerator, for messages and logs. A macro writes
 * one case for each listed status, so the text cannot drift from the name in the code.
 */
#include "hoxa/error_status.h"

namespace Hoxa {

// The result is a string literal: it is never null, stays valid for the whole run and must not be
// freed.
const char* errorStatusName(ErrorStatus status) {
  switch (status) {
// The # operator quotes the argument as written, so HX_STATUS_NAME(eOk) becomes a case that
// returns "eOk". A new status needs a line of its own below.
#define HX_STATUS_NAME(value) \
  case value:                 \
    return #value;
    HX_STATUS_NAME(eOk)
    HX_STATUS_NAME(eNotImplemented)
    HX_STATUS_NAME(eInvalidInput)
    HX_STATUS_NAME(eOutOfMemory)
    HX_STATUS_NAME(eNullObjectId)
    HX_STATUS_NAME(eNullObjectPointer)
    HX_STATUS_NAME(eNullPtr)
    HX_STATUS_NAME(eUnknownHandle)
    HX_STATUS_NAME(eNotInDatabase)
    HX_STATUS_NAME(eAlreadyInDb)
    HX_STATUS_NAME(eWrongDatabase)
    HX_STATUS_NAME(eNotThatKindOfClass)
    HX_STATUS_NAME(eDuplicateKey)
    HX_STATUS_NAME(eDuplicateRecordName)
    HX_STATUS_NAME(eInvalidKey)
    HX_STATUS_NAME(eInvalidSymbolTableName)
    HX_STATUS_NAME(eNotOpenForRead)
    HX_STATUS_NAME(eNotOpenForWrite)
    HX_STATUS_NAME(eNotOpenForNotify)
    HX_STATUS_NAME(eWasOpenForRead)
    HX_STATUS_NAME(eWasOpenForWrite)
    HX_STATUS_NAME(eWasOpenForNotify)
    HX_STATUS_NAME(eKeyNotFound)
    HX_STATUS_NAME(eAtMaxReaders)
    HX_STATUS_NAME(eWasNotErased)
    HX_STATUS_NAME(eEndOfFile)
    HX_STATUS_NAME(eInvalidFileFormat)
    HX_STATUS_NAME(eNoDatabase)
    HX_STATUS_NAME(eInvalidDxfCode)
    HX_STATUS_NAME(eXdataSizeExceeded)
    HX_STATUS_NAME(eInvalidExtents)
    HX_STATUS_NAME(eClassNotFound)
    HX_STATUS_NAME(eDuplicateClassName)
    HX_STATUS_NAME(eParentClassNotFound)
    HX_STATUS_NAME(eCommandNotFound)
    HX_STATUS_NAME(eGroupNotFound)
    HX_STATUS_NAME(eReactorNotFound)
    HX_STATUS_NAME(eAlreadyActive)
    HX_STATUS_NAME(eNoActiveTransaction)
    HX_STATUS_NAME(eCannotEraseRecord)
    HX_STATUS_NAME(eIteratorDone)
    HX_STATUS_NAME(eWasOpenInTransaction)
    HX_STATUS_NAME(eInvalidOwnerObject)
    HX_STATUS_NAME(eWasErased)
    HX_STATUS_NAME(ePermanentlyErased)
    HX_STATUS_NAME(eWasNotAppended)
#undef HX_STATUS_NAME
  }
  // Reached by a value with no case above. With no default label in the switch, compilers that
  // check enum switches can still warn of an enumerator left out.
  return "unknown status";
}

}  // namespace Hoxa
