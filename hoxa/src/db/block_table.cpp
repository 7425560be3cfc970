/*
 * Keeps a block's entities as an ordered list of ids, next to the block's origin, and opens block
 * records by name. Appending gives the entity this record as owner, hands it to the record's
 * database and then puts its new id on the list. The iterator walks a cursor built from that list
 * and opens an entity only when getEntity asks for it. Filing writes the base fields, the origin
 * and the ids, and reads them back in the same order.
 */
#include "hoxa/db_block_table.h"

#include <cstring>
#include <memory>
#include <vector>

#include "core/text_util.h"
#include "db/db_internal.h"
#include "db/id_cursor.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_filer.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_CREATABLE(HxDbBlockTableRecord, HxDbSymbolTableRecord, "BLOCK_RECORD");
HX_RX_DEFINE_CREATABLE(HxDbBlockTable, HxDbSymbolTable, "BLOCK_TABLE");

// The ids stand in the order of appending, or as dwgInFields read them.
struct HxDbBlockTableRecord::Entities {
  std::vector<HxDbObjectId> ids;
};

struct HxDbBlockTableRecordIterator::State {
  hoxa::db::IdCursor cursor;
};

HxDbBlockTableRecord::HxDbBlockTableRecord() : entities_(new Entities) {}
HxDbBlockTableRecord::~HxDbBlockTableRecord() { delete entities_; }

// Only the first star is set aside: "*U1" is judged as "U1", while a lone "*" is refused because
// nothing follows it. Null goes on to the base check.
bool HxDbBlockTableRecord::isValidName(const char* name) const {
  // Block names may start with '*' (the spaces and anonymous blocks).
  if (name != nullptr && name[0] == '*') return name[1] != '\0' && HxDbSymbolTableRecord::isValidName(name + 1);
  return HxDbSymbolTableRecord::isValidName(name);
}

// A space is recognised by its name alone, without regard to case; the record carries no flag for
// it.
bool HxDbBlockTableRecord::isLayout() const {
  const char* name = hoxa::db::recordName(this);
  return hoxa::core::equalsNoCase(name, HXDB_MODEL_SPACE) || hoxa::core::equalsNoCase(name, HXDB_PAPER_SPACE);
}

// The two spaces cannot be erased, while other blocks can. Bringing a record back is refused when
// a live record of the table has taken its name in the meantime.
ErrorStatus HxDbBlockTableRecord::subErase(bool erasing) {
  if (erasing && isLayout()) return Hoxa::eCannotEraseRecord;
  return erasing ? Hoxa::eOk : hoxa::db::checkUnerase(*this);
}

ErrorStatus HxDbBlockTableRecord::appendHxDbEntity(HxDbEntity* entity) {
  HxDbObjectId id;
  return appendHxDbEntity(id, entity);
}

// The record must be in a database and open for write, and the entity must belong to none. A
// refusal returns a null id. After success the entity is still open for write, so the caller has
// to close it.
ErrorStatus HxDbBlockTableRecord::appendHxDbEntity(HxDbObjectId& id, HxDbEntity* entity) {
  id = HxDbObjectId::kNull;
  if (entity == nullptr) return Hoxa::eNullObjectPointer;
  if (database() == nullptr) return Hoxa::eNotInDatabase;
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  if (entity->database() != nullptr) return Hoxa::eAlreadyInDb;
  // Appending is undone by un-appending the entity; the record keeps no copy
  // of its (possibly long) entity list for it.
  hoxa::db::beginModification(*this, false);
  // Set before the add, because the add notifies the undo recorder and reactors, and they should
  // already find the block as owner.
  hoxa::db::setOwnerDirect(*entity, objectId());
  // Room for the entity is made before the database takes it over.
  hoxa::db::reserveOneMore(entities_->ids);
  ErrorStatus status = database()->addHxDbObject(id, entity);
  if (status != Hoxa::eOk) return status;
  entities_->ids.push_back(id);
  return Hoxa::eOk;
}

size_t HxDbBlockTableRecord::numEntities() const { return entities_->ids.size(); }

HxGePoint3d HxDbBlockTableRecord::origin() const { return origin_; }

ErrorStatus HxDbBlockTableRecord::setOrigin(const HxGePoint3d& origin) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  origin_ = origin;
  return Hoxa::eOk;
}

ErrorStatus HxDbBlockTableRecord::newIterator(HxDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                              bool skipDeleted) const {
  iterator = nullptr;
  if (!assertReadEnabled()) return Hoxa::eNotOpenForRead;
  // Held until the iterator owns it, so that refused storage leaks nothing.
  std::unique_ptr<HxDbBlockTableRecordIterator::State> state(
      new HxDbBlockTableRecordIterator::State{hoxa::db::IdCursor(entities_->ids)});
  std::unique_ptr<HxDbBlockTableRecordIterator> made(new HxDbBlockTableRecordIterator(state.get()));
  // Has to come before start: while both pointers own the state, an exception would delete it
  // twice.
  state.release();
  made->start(atBeginning, skipDeleted);
  iterator = made.release();
  return Hoxa::eOk;
}

ErrorStatus HxDbBlockTableRecord::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbSymbolTableRecord::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writePoint3d(origin_);
  hoxa::db::writeIdList(filer, entities_->ids);
  return filer->filerStatus();
}

// Must read in the order in which dwgOutFields writes, so a field added to one has to go in the
// same place in the other.
ErrorStatus HxDbBlockTableRecord::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbSymbolTableRecord::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readPoint3d(&origin_);
  hoxa::db::readIdList(filer, entities_->ids);
  return filer->filerStatus();
}

HxDbBlockTableRecordIterator::HxDbBlockTableRecordIterator(State* state) : state_(state) {}
HxDbBlockTableRecordIterator::~HxDbBlockTableRecordIterator() { delete state_; }

void HxDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  state_->cursor.start(atBeginning, skipDeleted);
}

bool HxDbBlockTableRecordIterator::done() const { return state_->cursor.done(); }

void HxDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  state_->cursor.step(forward, skipDeleted);
}

ErrorStatus HxDbBlockTableRecordIterator::getEntityId(HxDbObjectId& id) const { return state_->cursor.getId(id); }

// Takes the id under the cursor and opens it in the given mode. When there is no id to be had, its
// status is returned and entity stays null.
ErrorStatus HxDbBlockTableRecordIterator::getEntity(HxDbEntity*& entity, HxDb::OpenMode mode,
                                                    bool openErasedEntity) const {
  entity = nullptr;
  HxDbObjectId id;
  ErrorStatus status = getEntityId(id);
  if (status != Hoxa::eOk) return status;
  return hxdbOpenHxDbEntity(entity, id, mode, openErasedEntity);
}

ErrorStatus HxDbBlockTableRecordIterator::seek(HxDbObjectId id) { return state_->cursor.seek(id); }

HxRxClass* HxDbBlockTable::recordClass() const { return HxDbBlockTableRecord::desc(); }

// The name is first turned into an id, then the id is opened. Both steps get the same flag, since
// an erased record has to be found as well as opened.
ErrorStatus HxDbBlockTable::getAt(const char* name, HxDbBlockTableRecord*& record, HxDb::OpenMode mode,
                                  bool openErasedRecord) const {
  record = nullptr;
  HxDbObjectId id;
  ErrorStatus status = getAt(name, id, openErasedRecord);
  if (status != Hoxa::eOk) return status;
  return hxdbOpenObject(record, id, mode, openErasedRecord);
}
