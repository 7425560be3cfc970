/*
 * Governs who may read or change a database object and reports each change to reactors. Opening
 * pushes a mode on the object's stack of opens; close, cancel, upgradeOpen and downgradeOpen act
 * on the top of it. Before a field changes, assertWriteEnabled leads to beginModification, which
 * saves the old fields in a memory filer once per write open. finishWrite then drops that copy and
 * announces the change, while cancel reads it back. An object without a database counts as open
 * for reading, writing and notification, so it needs none of these steps.
 */
#include "hoxa/db_object.h"

#include "db/db_internal.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_undo.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_MEMBERS(HxDbObject, HxRxObject, "OBJECT");

namespace {
constexpr int kMaxReaders = 256;
}

void* HxDbObject::operator new(size_t size) noexcept { return hoxa_malloc(size); }
void HxDbObject::operator delete(void* block) noexcept { hoxa_free(block); }

HxDbObject::HxDbObject() : state_(new HxDbObjectState) {}
HxDbObject::~HxDbObject() { delete state_; }

// An id joins the database's serial with the handle, so an object outside a database has the null
// id.
HxDbObjectId HxDbObject::objectId() const {
  return state_->database == nullptr ? HxDbObjectId::kNull
                                     : HxDbObjectId(state_->database->serial(), state_->handle);
}
HxDbHandle HxDbObject::getHandle() const { return state_->handle; }
HxDbDatabase* HxDbObject::database() const { return state_->database; }
HxDbObjectId HxDbObject::ownerId() const { return state_->ownerId; }

ErrorStatus HxDbObject::setOwnerId(HxDbObjectId ownerId) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  state_->ownerId = ownerId;
  return Hoxa::eOk;
}

// A writer may read too, but a notify open alone gives no read access.
bool HxDbObject::isReadEnabled() const {
  return state_->database == nullptr || state_->readers > 0 || state_->writer;
}
bool HxDbObject::isWriteEnabled() const { return state_->database == nullptr || state_->writer; }
bool HxDbObject::isNotifyEnabled() const {
  return state_->database == nullptr || !state_->opens.empty();
}
bool HxDbObject::isErased() const { return state_->erased; }
bool HxDbObject::isNewObject() const { return state_->isNew; }
bool HxDbObject::isModified() const { return state_->modified; }
bool HxDbObject::isModifiedXData() const { return state_->xdataModified; }

bool HxDbObject::assertReadEnabled() const { return isReadEnabled(); }
bool HxDbObject::assertNotifyEnabled() const { return isNotifyEnabled(); }

// Must run before the caller changes a field, because the snapshot has to hold the old values.
// With recordModified false it checks access and nothing more; dwgInFields relies on that when
// cancel reads the snapshot back, as filing in must not begin a new modification.
bool HxDbObject::assertWriteEnabled(bool recordModified) {
  if (!isWriteEnabled()) return false;
  if (state_->database != nullptr && recordModified) hoxa::db::beginModification(*this, true);
  return true;
}

// Turns the sole reader into the writer by rewriting the top of the stack, so the number of close
// calls owed stays the same. Two readers give eWasOpenForRead. A notify open made after the read
// lies on top and gives eNotOpenForRead.
ErrorStatus HxDbObject::upgradeOpen() {
  HxDbObjectState& s = *state_;
  if (s.database == nullptr) return Hoxa::eNotInDatabase;
  if (s.opens.empty()) return Hoxa::eNotOpenForRead;
  if (s.writer) return Hoxa::eWasOpenForWrite;
  if (s.opens.back() != HxDb::kForRead) return Hoxa::eNotOpenForRead;
  if (s.readers > 1) return Hoxa::eWasOpenForRead;
  s.readers = 0;
  s.writer = true;
  s.opens.back() = HxDb::kForWrite;
  hoxa::db::noteChange(s.database);
  return Hoxa::eOk;
}

ErrorStatus HxDbObject::downgradeOpen() {
  HxDbObjectState& s = *state_;
  if (s.database == nullptr) return Hoxa::eNotInDatabase;
  if (s.opens.empty() || s.opens.back() != HxDb::kForWrite) return Hoxa::eNotOpenForWrite;
  // Runs while writer is still set, so reactors hear of the changes before write access ends.
  // Readers can then be set to 1 outright, since a writer and readers never coexist.
  hoxa::db::finishWrite(*this);
  s.writer = false;
  s.readers = 1;
  s.opens.back() = HxDb::kForRead;
  return Hoxa::eOk;
}

// Ends the latest open, whatever its mode: after a read open and then a notify open, the first
// close ends the notify open and the second the read open.
ErrorStatus HxDbObject::close() {
  HxDbObjectState& s = *state_;
  if (s.database == nullptr) return Hoxa::eNotInDatabase;
  if (s.opens.empty()) return Hoxa::eNotOpenForRead;
  const HxDb::OpenMode mode = s.opens.back();
  if (mode == HxDb::kForWrite) hoxa::db::finishWrite(*this);
  s.opens.pop_back();
  if (mode == HxDb::kForRead) --s.readers;
  if (mode == HxDb::kForNotify) --s.notifiers;
  if (mode == HxDb::kForWrite) s.writer = false;
  // objectClosed waits for the last open to go, and carries the id instead of the object.
  if (s.opens.empty()) {
    const HxDbObjectId id = objectId();
    s.reactors.notify([&](HxDbObjectReactor* reactor) { reactor->objectClosed(id); });
  }
  return Hoxa::eOk;
}

ErrorStatus HxDbObject::cancel() {
  HxDbObjectState& s = *state_;
  if (s.database == nullptr) return Hoxa::eNotInDatabase;
  if (s.opens.empty() || s.opens.back() != HxDb::kForWrite) return Hoxa::eNotOpenForWrite;
  // A snapshot exists only if a modification began on an object that was not new. It must be read
  // back while writer is still set, or dwgInFields would refuse with eNotOpenForWrite. The erased
  // flag is restored by hand because dwgOutFields does not file it.
  if (s.snapshot) {
    s.snapshot->rewind();
    dwgInFields(s.snapshot.get());
    s.erased = s.snapshotErased;
  }
  // Sent after the old values are back and before the write open ends, so reactors see the
  // restored object.
  s.reactors.notify([&](HxDbObjectReactor* reactor) { reactor->cancelled(this); });
  s.snapshot.reset();
  s.modified = s.xdataModified = s.modificationBegun = false;
  s.isNew = false;
  s.writer = false;
  hoxa::db::noteChange(s.database);
  s.opens.pop_back();
  if (s.opens.empty()) {
    const HxDbObjectId id = objectId();
    s.reactors.notify([&](HxDbObjectReactor* reactor) { reactor->objectClosed(id); });
  }
  return Hoxa::eOk;
}

ErrorStatus HxDbObject::erase(bool erasing) {
  HxDbObjectState& s = *state_;
  // Checks access without assertWriteEnabled, so that a refusal by subErase leaves no modification
  // begun and no snapshot taken.
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  if (s.erased == erasing) return erasing ? Hoxa::eWasErased : Hoxa::eWasNotErased;
  ErrorStatus status = subErase(erasing);
  if (status != Hoxa::eOk) return status;
  // Comes before the flag changes, so that the snapshot and the undo recorder get the former
  // erased state.
  if (s.database != nullptr) hoxa::db::beginModification(*this, true);
  s.erased = erasing;
  if (s.database != nullptr) hoxa::db::announceErased(*this, erasing);
  return Hoxa::eOk;
}

// The base class agrees to any erase or unerase. A derived class refuses by returning another
// status, as the layer record does for layer "0"; erase then stops with the flag untouched.
ErrorStatus HxDbObject::subErase(bool) { return Hoxa::eOk; }
void HxDbObject::subAppended(HxDbDatabase*) {}

ErrorStatus HxDbObject::addReactor(HxDbObjectReactor* reactor) {
  if (reactor == nullptr) return Hoxa::eNullObjectPointer;
  // Any kind of open is enough for an object in a database; one outside a database takes reactors
  // at any time.
  if (state_->database != nullptr && state_->opens.empty()) return Hoxa::eNotOpenForNotify;
  state_->reactors.add(reactor);
  return Hoxa::eOk;
}

ErrorStatus HxDbObject::removeReactor(HxDbObjectReactor* reactor) {
  if (reactor == nullptr) return Hoxa::eNullObjectPointer;
  if (state_->database != nullptr && state_->opens.empty()) return Hoxa::eNotOpenForNotify;
  return state_->reactors.remove(reactor) ? Hoxa::eOk : Hoxa::eReactorNotFound;
}

size_t HxDbObject::numReactors() const { return state_->reactors.size(); }

// Files the owner first and the extended data second, and dwgInFields reads them in that order.
// Derived classes call this before filing their own fields, so a change of order here shifts what
// they read as well.
ErrorStatus HxDbObject::dwgOutFields(HxDbDwgFiler* filer) const {
  if (filer == nullptr) return Hoxa::eNullPtr;
  if (!assertReadEnabled()) return Hoxa::eNotOpenForRead;
  filer->writeObjectId(state_->ownerId, HxDb::kSoftPointerRef);
  hoxa::db::writeXData(*state_, filer);
  return filer->filerStatus();
}

ErrorStatus HxDbObject::dwgInFields(HxDbDwgFiler* filer) {
  if (filer == nullptr) return Hoxa::eNullPtr;
  if (!assertWriteEnabled(false)) return Hoxa::eNotOpenForWrite;
  HxDbObjectId owner;
  // The present owner stays if no id can be read.
  if (filer->readObjectId(&owner) == Hoxa::eOk) state_->ownerId = owner;
  hoxa::db::readXData(*state_, filer);
  return filer->filerStatus();
}

// Makes an empty object of the same class and carries the fields over through a memory filer. The
// new object is in no database yet, so its dwgInFields passes the write check without an open.
// This object must be readable for its fields to be written out.
HxRxObject* HxDbObject::clone() const {
  HxRxClass* cls = isA();
  HxRxObject* made = cls != nullptr ? cls->create() : nullptr;
  HxDbObject* copy = HxDbObject::cast(made);
  // Either create made nothing or the result is no HxDbObject; in the second case it still has to
  // be deleted.
  if (copy == nullptr) {
    delete made;
    return nullptr;
  }
  HxDbMemoryFiler filer(state_->database, HxDbDwgFiler::kCopyFiler);
  dwgOutFields(&filer);
  filer.rewind();
  copy->dwgInFields(&filer);
  state_->reactors.notify([&](HxDbObjectReactor* reactor) { reactor->copied(this, copy); });
  return copy;
}

namespace hoxa::db {

// Only the first call in a write open does the full work; later ones stop at modificationBegun, so
// the snapshot keeps the values from before the first change. A new object is just marked
// modified, with no snapshot and no openedForModify.
void beginModification(HxDbObject& object, bool takeSnapshot) {
  HxDbObjectState& s = HxDbObjectAccess::state(object);
  s.modified = true;
  if (s.isNew || s.modificationBegun) return;
  s.modificationBegun = true;
  if (takeSnapshot) {
    s.snapshot = std::make_unique<HxDbMemoryFiler>(s.database, HxDbDwgFiler::kUndoFiler);
    object.dwgOutFields(s.snapshot.get());
    s.snapshotErased = s.erased;
    HxDbUndoRecorder* recorder = HxDbObjectAccess::state(*s.database).undoRecorder;
    if (recorder != nullptr) recorder->objectChanging(s.database, object.objectId(), *s.snapshot, s.erased);
  }
  // The object's own reactors hear of it first, then the database's, all before the caller changes
  // anything.
  s.reactors.notify([&](HxDbObjectReactor* reactor) { reactor->openedForModify(&object); });
  HxDbDatabase* database = s.database;
  HxDbObjectAccess::state(*database).reactors.notify(
      [&](HxDbDatabaseReactor* reactor) { reactor->objectOpenedForModify(database, &object); });
}

void finishWrite(HxDbObject& object) {
  HxDbObjectState& s = HxDbObjectAccess::state(object);
  noteChange(s.database);
  // Both flags are copied here because the next lines clear them. They are cleared before any
  // reactor is called, so the callbacks find the object with no modification pending. An object
  // that was new is not announced as modified.
  const bool announce = s.modified && !s.isNew;
  const bool xdataChanged = s.xdataModified;
  s.isNew = false;
  s.modified = s.xdataModified = s.modificationBegun = false;
  s.snapshot.reset();
  if (!announce) return;
  if (xdataChanged) s.reactors.notify([&](HxDbObjectReactor* reactor) { reactor->modifiedXData(&object); });
  s.reactors.notify([&](HxDbObjectReactor* reactor) { reactor->modified(&object); });
  // Goes only to those reactors of an entity that are themselves entity reactors.
  if (const HxDbEntity* entity = HxDbEntity::cast(&object)) {
    s.reactors.notify([&](HxDbObjectReactor* reactor) {
      if (auto* entityReactor = HxDbEntityReactor::cast(reactor)) entityReactor->modifiedGraphics(entity);
    });
  }
  HxDbDatabase* database = s.database;
  HxDbObjectAccess::state(*database).reactors.notify(
      [&](HxDbDatabaseReactor* reactor) { reactor->objectModified(database, &object); });
}

void announceErased(HxDbObject& object, bool erasing) {
  HxDbObjectState& s = HxDbObjectAccess::state(object);
  noteChange(s.database);
  s.reactors.notify([&](HxDbObjectReactor* reactor) { reactor->erased(&object, erasing); });
  HxDbDatabase* database = s.database;
  HxDbObjectAccess::state(*database).reactors.notify(
      [&](HxDbDatabaseReactor* reactor) { reactor->objectErased(database, &object, erasing); });
}

// Skips the write check and the snapshot, so the owner can be set on an object its caller has not
// opened for write.
void setOwnerDirect(HxDbObject& object, HxDbObjectId owner) { HxDbObjectAccess::state(object).ownerId = owner; }

}  // namespace hoxa::db

// Opening lives with the object because it is the object's state that decides.
ErrorStatus hxdbOpenHxDbObject(HxDbObject*& object, HxDbObjectId id, HxDb::OpenMode mode, bool openErased) {
  // Cleared first, so that the caller holds null on every refusal below.
  object = nullptr;
  if (id.isNull()) return Hoxa::eNullObjectId;
  HxDbObject* found = hoxa::db::peek(id);
  // Tells an id whose database is gone from one whose handle the database does not know.
  if (found == nullptr) return HxDbDatabase::fromSerial(id.databaseSerial()) == nullptr ? Hoxa::eNoDatabase : Hoxa::eUnknownHandle;
  HxDbObjectState& s = HxDbObjectAccess::state(*found);
  if (s.erased && !openErased) return Hoxa::eWasErased;
  switch (mode) {
    case HxDb::kForRead:
      if (s.writer) return Hoxa::eWasOpenForWrite;
      // With 256 readers open the next one is refused.
      if (s.readers >= kMaxReaders) return Hoxa::eAtMaxReaders;
      ++s.readers;
      break;
    case HxDb::kForWrite:
      if (s.writer) return Hoxa::eWasOpenForWrite;
      if (s.readers > 0) return Hoxa::eWasOpenForRead;
      s.writer = true;
      hoxa::db::noteChange(s.database);
      break;
    // Notification is compatible with readers and with a writer, so nothing is checked here.
    case HxDb::kForNotify:
      ++s.notifiers;
      break;
    default:
      return Hoxa::eInvalidInput;
  }
  // Reached only when the mode was granted; a refused open leaves the counts and the stack as they
  // were.
  s.opens.push_back(mode);
  object = found;
  return Hoxa::eOk;
}

ErrorStatus hxdbOpenHxDbEntity(HxDbEntity*& entity, HxDbObjectId id, HxDb::OpenMode mode, bool openErased) {
  return hxdbOpenObject(entity, id, mode, openErased);
}

ErrorStatus HxDbObjectId::openObject(HxDbObject*& object, HxDb::OpenMode mode, bool openErased) const {
  return hxdbOpenHxDbObject(object, *this, mode, openErased);
}

// True for an erased object as well, since only a missing one fails.
bool HxDbObjectId::isValid() const { return hoxa::db::peek(*this) != nullptr; }

// The null id is not erased, but an id whose object cannot be found counts as erased.
bool HxDbObjectId::isErased() const {
  if (isNull()) return false;
  HxDbObject* object = hoxa::db::peek(*this);
  return object == nullptr || object->isErased();
}

HxDbDatabase* HxDbObjectId::database() const {
  return isNull() ? nullptr : HxDbDatabase::fromSerial(databaseSerial_);
}

HxRxClass* HxDbObjectId::objectClass() const {
  HxDbObject* object = hoxa::db::peek(*this);
  return object == nullptr ? nullptr : object->isA();
}
