#pragma once
// The block table and its records. A block table record owns the entities
// appended to it; "*MODEL_SPACE" and "*PAPER_SPACE" are the drawing's two
// spaces.
#include <stddef.h>

#include "hoxa/db_symbol_table.h"
#include "hoxa/geometry.h"

class HxDbEntity;
class HxDbBlockTableRecord;

inline constexpr const char* HXDB_MODEL_SPACE = "*MODEL_SPACE";
inline constexpr const char* HXDB_PAPER_SPACE = "*PAPER_SPACE";

class HxDbBlockTableRecordIterator {
 public:
  ~HxDbBlockTableRecordIterator();
  HxDbBlockTableRecordIterator(const HxDbBlockTableRecordIterator&) = delete;
  HxDbBlockTableRecordIterator& operator=(const HxDbBlockTableRecordIterator&) = delete;

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Hoxa::ErrorStatus getEntityId(HxDbObjectId& id) const;
  Hoxa::ErrorStatus getEntity(HxDbEntity*& entity, HxDb::OpenMode mode,
                              bool openErasedEntity = false) const;
  Hoxa::ErrorStatus seek(HxDbObjectId id);

 private:
  friend class HxDbBlockTableRecord;
  struct State;
  explicit HxDbBlockTableRecordIterator(State* state);
  State* state_;
};

class HxDbBlockTableRecord : public HxDbSymbolTableRecord {
  HX_RX_DECLARE_MEMBERS(HxDbBlockTableRecord);

 public:
  HxDbBlockTableRecord();
  ~HxDbBlockTableRecord() override;

  // Adds a new entity to the record's database, owned by the record (which
  // must be open for write and in a database); the entity stays open for write.
  Hoxa::ErrorStatus appendHxDbEntity(HxDbEntity* entity);
  Hoxa::ErrorStatus appendHxDbEntity(HxDbObjectId& id, HxDbEntity* entity);
  // The caller deletes the iterator.
  Hoxa::ErrorStatus newIterator(HxDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
  // Entities owned, erased ones included.
  size_t numEntities() const;

  HxGePoint3d origin() const;
  Hoxa::ErrorStatus setOrigin(const HxGePoint3d& origin);
  // "*MODEL_SPACE" or "*PAPER_SPACE".
  bool isLayout() const;

  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  bool isValidName(const char* name) const override;
  Hoxa::ErrorStatus subErase(bool erasing) override;

 private:
  friend class HxDbBlockTableRecordIterator;
  struct Entities;
  Entities* entities_;
  HxGePoint3d origin_;
};

class HxDbBlockTable : public HxDbSymbolTable {
  HX_RX_DECLARE_MEMBERS(HxDbBlockTable);

 public:
  using HxDbSymbolTable::getAt;
  Hoxa::ErrorStatus getAt(const char* name, HxDbBlockTableRecord*& record, HxDb::OpenMode mode,
                          bool openErasedRecord = false) const;

 protected:
  HxRxClass* recordClass() const override;
};
