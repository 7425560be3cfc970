/*
 * Implements named records, the tables that list them by object id, and the iterators over those
 * tables. A table keeps only ids and finds a name by walking them and comparing each record's name
 * without regard to case. Erased records stay listed but do not hold their names, so add(),
 * setName() and unerasing each check for a live record with the same name. Lookups first turn a
 * name into an id and then open that id in the requested mode.
 */
#include "hoxa/db_symbol_table.h"

#include <cstring>
#include <vector>

#include "core/text_util.h"
#include "db/db_internal.h"
#include "db/id_cursor.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;
using hoxa::core::equalsNoCase;

HX_RX_DEFINE_MEMBERS(HxDbSymbolTableRecord, HxDbObject, "");
HX_RX_DEFINE_MEMBERS(HxDbSymbolTable, HxDbObject, "");

// Ids stay in the order they were added, and the iterators work from this list.
struct HxDbSymbolTable::Records {
  std::vector<HxDbObjectId> ids;
};

namespace {

constexpr size_t kMaxNameLength = 255;

// Callers take a null result to mean that the record is in no table, and then skip the duplicate
// name check.
HxDbSymbolTable* ownerTable(const HxDbObject& record) {
  return HxDbSymbolTable::cast(hoxa::db::peek(record.ownerId()));
}

}  // namespace

struct HxDbSymbolTableIterator::State {
  hoxa::db::IdCursor cursor;
};

// ---- records ----

HxDbSymbolTableRecord::HxDbSymbolTableRecord() : name_(nullptr) {}
HxDbSymbolTableRecord::~HxDbSymbolTableRecord() { hoxa_free(name_); }

// This overload returns a copy that the caller frees with hoxa_free(). The const char*& overload
// lends the record's own buffer.
ErrorStatus HxDbSymbolTableRecord::getName(char*& name) const {
  name = nullptr;
  if (!assertReadEnabled()) return Hoxa::eNotOpenForRead;
  name = hoxa__strdup(name_ != nullptr ? name_ : "");
  return name != nullptr ? Hoxa::eOk : Hoxa::eOutOfMemory;
}

// The pointer belongs to the record and is valid only until the name is replaced or the record
// destroyed.
ErrorStatus HxDbSymbolTableRecord::getName(const char*& name) const {
  name = nullptr;
  if (!assertReadEnabled()) return Hoxa::eNotOpenForRead;
  name = name_ != nullptr ? name_ : "";
  return Hoxa::eOk;
}

// Accepts "Wall-1" but refuses " Wall" for its leading space and "A|B" for the bar. The limit of
// 255 counts bytes, not characters.
bool HxDbSymbolTableRecord::isValidName(const char* name) const {
  if (name == nullptr || *name == '\0' || std::strlen(name) > kMaxNameLength) return false;
  if (name[0] == ' ' || name[std::strlen(name) - 1] == ' ') return false;
  for (const char* c = name; *c != '\0'; ++c) {
    // Without the unsigned cast, bytes from 0x80 up could be negative and be refused as control
    // characters.
    if (static_cast<unsigned char>(*c) < ' ' || std::strchr("<>/\\\":;?*|,=`", *c) != nullptr) return false;
  }
  return true;
}

ErrorStatus HxDbSymbolTableRecord::setName(const char* name) {
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  if (!isValidName(name)) return Hoxa::eInvalidSymbolTableName;
  // Layer "0" keeps its name for the life of the drawing.
  if (database() != nullptr && name_ != nullptr && std::strcmp(name_, "0") == 0 &&
      isKindOf(HxDbLayerTableRecord::desc()))
    return Hoxa::eInvalidInput;
  if (HxDbSymbolTable* table = ownerTable(*this)) {
    // The lookup ignores case, so renaming "wall" to "WALL" finds this very record; comparing ids
    // lets that through.
    HxDbObjectId other = hoxa::db::findRecordId(*table, name, false);
    if (!other.isNull() && other != objectId()) return Hoxa::eDuplicateRecordName;
  }
  // Copied before the old name is freed, because the argument may be the pointer that getName()
  // lent out, and so that a failed copy leaves the old name in place.
  char* copy = hoxa__strdup(name);
  if (copy == nullptr) return Hoxa::eOutOfMemory;
  assertWriteEnabled();
  hoxa_free(name_);
  name_ = copy;
  return Hoxa::eOk;
}

ErrorStatus HxDbSymbolTableRecord::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbObject::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeString(name_);
  return filer->filerStatus();
}

ErrorStatus HxDbSymbolTableRecord::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbObject::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  char* name = nullptr;
  // The record takes over the string the filer allocated; if the read fails, the old name stays.
  if (filer->readString(&name) == Hoxa::eOk) {
    hoxa_free(name_);
    name_ = name;
  }
  return filer->filerStatus();
}

// ---- tables ----

HxDbSymbolTable::HxDbSymbolTable() : records_(new Records) {}
HxDbSymbolTable::~HxDbSymbolTable() { delete records_; }

HxRxClass* HxDbSymbolTable::recordClass() const { return HxDbSymbolTableRecord::desc(); }

// Leaves id null on every failure. With getErasedRecord set, an erased record is returned only
// when no live one has the name.
ErrorStatus HxDbSymbolTable::getAt(const char* name, HxDbObjectId& id, bool getErasedRecord) const {
  id = HxDbObjectId::kNull;
  if (!assertReadEnabled()) return Hoxa::eNotOpenForRead;
  if (name == nullptr) return Hoxa::eInvalidInput;
  id = hoxa::db::findRecordId(*this, name, getErasedRecord);
  return id.isNull() ? Hoxa::eKeyNotFound : Hoxa::eOk;
}

ErrorStatus HxDbSymbolTable::getAt(const char* name, HxDbSymbolTableRecord*& record, HxDb::OpenMode mode,
                                   bool openErasedRecord) const {
  record = nullptr;
  HxDbObjectId id;
  ErrorStatus status = getAt(name, id, openErasedRecord);
  if (status != Hoxa::eOk) return status;
  return hxdbOpenObject(record, id, mode, openErasedRecord);
}

bool HxDbSymbolTable::has(const char* name) const {
  return name != nullptr && !hoxa::db::findRecordId(*this, name, false).isNull();
}

// A listed id whose record is erased counts as absent.
bool HxDbSymbolTable::has(HxDbObjectId id) const {
  for (HxDbObjectId own : records_->ids) {
    if (own == id) return !hoxa::db::isErasedObject(id);
  }
  return false;
}

// Includes erased records, so this can exceed what an iterator that skips them visits.
size_t HxDbSymbolTable::numRecords() const { return records_->ids.size(); }

ErrorStatus HxDbSymbolTable::add(HxDbSymbolTableRecord* record) {
  HxDbObjectId id;
  return add(id, record);
}

// All the refusals up to the duplicate name check come before anything changes, so a record turned
// down there still belongs to the caller. An erased record's name may be used again.
ErrorStatus HxDbSymbolTable::add(HxDbObjectId& id, HxDbSymbolTableRecord* record) {
  id = HxDbObjectId::kNull;
  if (record == nullptr) return Hoxa::eNullObjectPointer;
  if (database() == nullptr) return Hoxa::eNotInDatabase;
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  if (record->database() != nullptr) return Hoxa::eAlreadyInDb;
  // recordClass() is what lets this one method serve each kind of table: a linetype table accepts
  // only linetype records.
  if (!record->isKindOf(recordClass())) return Hoxa::eNotThatKindOfClass;
  const char* name = hoxa::db::recordName(record);
  if (*name == '\0') return Hoxa::eInvalidSymbolTableName;
  if (!hoxa::db::findRecordId(*this, name, false).isNull()) return Hoxa::eDuplicateRecordName;
  // Room for the id first: once the database owns the record, nothing may
  // be refused before the table lists it.
  hoxa::db::reserveOneMore(records_->ids);
  // Adding is undone by un-appending the record, so the table keeps no copy.
  assertWriteEnabled(false);
  hoxa::db::beginModification(*this, false);
  hoxa::db::setOwnerDirect(*record, objectId());
  // Room for the record is made before the database takes it over.
  records_->ids.reserve(records_->ids.size() + 1);
  ErrorStatus status = database()->addHxDbObject(id, record);
  // The id is listed only after the database has accepted the record.
  if (status != Hoxa::eOk) return status;
  // Uses the room reserved above, so it cannot fail for lack of storage and leave a record in the
  // database that the table does not list.
  records_->ids.push_back(id);
  return Hoxa::eOk;
}

// The caller owns the iterator, which is already placed at its starting record.
ErrorStatus HxDbSymbolTable::newIterator(HxDbSymbolTableIterator*& iterator, bool atBeginning,
                                         bool skipDeleted) const {
  iterator = nullptr;
  if (!assertReadEnabled()) return Hoxa::eNotOpenForRead;
  // Held until the iterator owns it, so that refused storage leaks nothing.
  std::unique_ptr<HxDbSymbolTableIterator::State> state(
      new HxDbSymbolTableIterator::State{hoxa::db::IdCursor(records_->ids)});
  std::unique_ptr<HxDbSymbolTableIterator> made(new HxDbSymbolTableIterator(state.get()));
  state.release();
  made->start(atBeginning, skipDeleted);
  iterator = made.release();
  return Hoxa::eOk;
}

ErrorStatus HxDbSymbolTable::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbObject::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  hoxa::db::writeIdList(filer, records_->ids);
  return filer->filerStatus();
}

ErrorStatus HxDbSymbolTable::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbObject::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  hoxa::db::readIdList(filer, records_->ids);
  return filer->filerStatus();
}

// ---- iterators ----

HxDbSymbolTableIterator::HxDbSymbolTableIterator(State* state) : state_(state) {}
// The iterator owns the state handed to its constructor.
HxDbSymbolTableIterator::~HxDbSymbolTableIterator() { delete state_; }

void HxDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  state_->cursor.start(atBeginning, skipDeleted);
}

bool HxDbSymbolTableIterator::done() const { return state_->cursor.done(); }

void HxDbSymbolTableIterator::step(bool forward, bool skipDeleted) { state_->cursor.step(forward, skipDeleted); }

ErrorStatus HxDbSymbolTableIterator::getRecordId(HxDbObjectId& id) const { return state_->cursor.getId(id); }

// Fails with the cursor's own error, and a null record, when there is no current id to open.
ErrorStatus HxDbSymbolTableIterator::getRecord(HxDbSymbolTableRecord*& record, HxDb::OpenMode mode,
                                               bool openErasedRecord) const {
  record = nullptr;
  HxDbObjectId id;
  ErrorStatus status = getRecordId(id);
  if (status != Hoxa::eOk) return status;
  return hxdbOpenObject(record, id, mode, openErasedRecord);
}

ErrorStatus HxDbSymbolTableIterator::seek(HxDbObjectId id) { return state_->cursor.seek(id); }

// Returns the table's own list, not a copy; adding a record can move its storage and invalidate
// iterators into it.
const std::vector<HxDbObjectId>& HxDbObjectAccess::recordIds(const HxDbSymbolTable& table) {
  return table.records_->ids;
}

namespace hoxa::db {

// If "A" is erased, a new "A" added and the old one then unerased, two live records would share
// the name; the lookup finds the new one and this returns eDuplicateRecordName.
ErrorStatus checkUnerase(const HxDbObject& record) {
  HxDbSymbolTable* table = ownerTable(record);
  if (table == nullptr) return Hoxa::eOk;
  HxDbObjectId other = findRecordId(*table, recordName(&record), false);
  return (other.isNull() || other == record.objectId()) ? Hoxa::eOk : Hoxa::eDuplicateRecordName;
}

// Never returns null: other objects and unnamed records give "". The text is borrowed from the
// record.
const char* recordName(const HxDbObject* object) {
  const auto* record = HxDbSymbolTableRecord::cast(object);
  if (record == nullptr) return "";
  // Reading the name needs no open state here: the database itself asks.
  const char* name = nullptr;
  HxDbObjectState& s = HxDbObjectAccess::state(*record);
  const bool wasOpen = s.readers > 0 || s.writer || s.database == nullptr;
  // Counts as a reader just long enough to pass getName()'s check, then restores the count, so the
  // record's open state looks untouched.
  if (!wasOpen) ++s.readers;
  record->getName(name);
  if (!wasOpen) --s.readers;
  return name != nullptr ? name : "";
}

// A live match is returned at once and wins over erased ones, wherever they stand in the list. If
// only erased records match, the last one is returned, and only when includeErased is set. The
// callers here rule out a null name first.
HxDbObjectId findRecordId(const HxDbSymbolTable& table, const char* name, bool includeErased) {
  HxDbObjectId erasedMatch;
  for (HxDbObjectId id : HxDbObjectAccess::recordIds(table)) {
    HxDbObject* record = peek(id);
    if (record == nullptr || !equalsNoCase(recordName(record), name)) continue;
    if (!record->isErased()) return id;
    if (includeErased) erasedMatch = id;
  }
  return erasedMatch;
}

}  // namespace hoxa::db
