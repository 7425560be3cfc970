/*
 * Gives a test something to change and a way to see what the change set off. The append helper
 * puts an entity with one integer into model space, and the two reactors turn callbacks into short
 * strings. Both write to a log they only refer to, so one log given to both shows how object and
 * database notifications interleave. The log has to outlive the reactors, and the reactors have to
 * stay alive while they are attached.
 */
#pragma once
// Small helpers the database tests share: a recording reactor pair and a
// minimal entity kind.
#include <string>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_filer.h"

namespace dbtest {

class TestEntity : public HxDbEntity {
 public:
  // The class is looked up before it is registered, so one already known under this name is
  // reused. The static keeps the answer for later calls.
  static HxRxClass* desc() {
    static HxRxClass* cls = [] {
      HxRxClass* existing = hxrxFindClass("TestEntity");
      return existing != nullptr ? existing
                                 : newHxRxClass("TestEntity", "HxDbEntity", 0,
                                                []() -> HxRxObject* { return new TestEntity(); }, "TESTENTITY", "");
    }();
    return cls;
  }
  HxRxClass* isA() const override { return desc(); }
  static TestEntity* cast(const HxRxObject* object) {
    // The const is taken off after the class test, so the caller gets a writable pointer even from
    // a const object.
    return (object != nullptr && object->isKindOf(desc())) ? static_cast<TestEntity*>(const_cast<HxRxObject*>(object))
                                                           : nullptr;
  }

  int value() const { return value_; }
  Hoxa::ErrorStatus setValue(int v) {
    // The check comes before the assignment, so a refused call leaves the old value in place.
    if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
    value_ = v;
    return Hoxa::eOk;
  }
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override {
    Hoxa::ErrorStatus status = HxDbEntity::dwgOutFields(filer);
    // The value follows the base class's fields, and dwgInFields takes them in the same order, so
    // the two have to be changed together.
    if (status == Hoxa::eOk) filer->writeInt32(value_);
    return filer->filerStatus();
  }
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override {
    Hoxa::ErrorStatus status = HxDbEntity::dwgInFields(filer);
    if (status == Hoxa::eOk) filer->readInt32(&value_);
    return filer->filerStatus();
  }

 private:
  int32_t value_ = 0;
};

struct Log {
  std::vector<std::string> events;
};

class RecordingObjectReactor : public HxDbEntityReactor {
 public:
  explicit RecordingObjectReactor(Log& log) : log_(log) {}
  void openedForModify(const HxDbObject*) override { log_.events.push_back("openedForModify"); }
  void modified(const HxDbObject*) override { log_.events.push_back("modified"); }
  void modifiedXData(const HxDbObject*) override { log_.events.push_back("modifiedXData"); }
  void modifiedGraphics(const HxDbEntity*) override { log_.events.push_back("modifiedGraphics"); }
  void erased(const HxDbObject*, bool erasing) override { log_.events.push_back(erasing ? "erased 1" : "erased 0"); }
  void cancelled(const HxDbObject*) override { log_.events.push_back("cancelled"); }
  void goodbye(const HxDbObject*) override { log_.events.push_back("goodbye"); }
  void copied(const HxDbObject*, const HxDbObject*) override { log_.events.push_back("copied"); }
  void objectClosed(HxDbObjectId) override { log_.events.push_back("objectClosed"); }

 private:
  Log& log_;
};

class RecordingDatabaseReactor : public HxDbDatabaseReactor {
 public:
  explicit RecordingDatabaseReactor(Log& log) : log_(log) {}
  void objectAppended(const HxDbDatabase*, const HxDbObject* object) override {
    // The suffix records whether the object was still open for write during the callback, which
    // gives "db appended open" for a fresh entity.
    log_.events.push_back(std::string("db appended") + (object->isWriteEnabled() ? " open" : ""));
  }
  void objectOpenedForModify(const HxDbDatabase*, const HxDbObject*) override {
    log_.events.push_back("db openedForModify");
  }
  void objectModified(const HxDbDatabase*, const HxDbObject*) override { log_.events.push_back("db modified"); }
  void objectErased(const HxDbDatabase*, const HxDbObject*, bool erasing) override {
    log_.events.push_back(erasing ? "db erased 1" : "db erased 0");
  }
  void goodbye(const HxDbDatabase*) override { log_.events.push_back("db goodbye"); }

 private:
  Log& log_;
};

// Appends a TestEntity to model space and closes it.
inline HxDbObjectId appendTestEntity(HxDbDatabase& db, int value = 0) {
  HxDbBlockTable* blocks = nullptr;
  HxDbBlockTableRecord* space = nullptr;
  HxDbObjectId id;
  // The caller gets a null id when the block table cannot be opened.
  if (db.getBlockTable(blocks, HxDb::kForRead) != Hoxa::eOk) return id;
  if (blocks->getAt(HXDB_MODEL_SPACE, space, HxDb::kForWrite) == Hoxa::eOk) {
    auto* entity = new TestEntity();
    entity->setValue(value);
    // A successful append leaves the entity open, so it is closed here, before its block.
    if (space->appendHxDbEntity(id, entity) == Hoxa::eOk) entity->close();
    space->close();
  }
  blocks->close();
  return id;
}

}  // namespace dbtest
