#pragma once
// Symbol tables: named records owned by a table (blocks, layers, text styles).
// Names compare without regard to case and must be unique among the records
// that are not erased. Iterators walk the records in the order they were
// added, by default skipping erased ones.
#include <stddef.h>

#include "hoxa/db_object.h"

class HxDbSymbolTableRecord : public HxDbObject {
  HX_RX_DECLARE_MEMBERS(HxDbSymbolTableRecord);

 public:
  HxDbSymbolTableRecord();
  ~HxDbSymbolTableRecord() override;

  // A copy in host memory (release with hoxa_free).
  Hoxa::ErrorStatus getName(char*& name) const;
  // The record's own text, valid while the record is open and unchanged.
  Hoxa::ErrorStatus getName(const char*& name) const;
  // eInvalidSymbolTableName for an empty name or one with characters names
  // may not hold; eDuplicateRecordName when the owning table has the name.
  Hoxa::ErrorStatus setName(const char* name);

  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  // Whether the name may be given (block names may start with '*').
  virtual bool isValidName(const char* name) const;

 private:
  char* name_;
};

class HxDbSymbolTableIterator {
 public:
  ~HxDbSymbolTableIterator();
  HxDbSymbolTableIterator(const HxDbSymbolTableIterator&) = delete;
  HxDbSymbolTableIterator& operator=(const HxDbSymbolTableIterator&) = delete;

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Hoxa::ErrorStatus getRecordId(HxDbObjectId& id) const;
  Hoxa::ErrorStatus getRecord(HxDbSymbolTableRecord*& record, HxDb::OpenMode mode,
                              bool openErasedRecord = false) const;
  template <typename T>
  Hoxa::ErrorStatus getRecord(T*& record, HxDb::OpenMode mode, bool openErasedRecord = false) const {
    record = nullptr;
    HxDbSymbolTableRecord* opened = nullptr;
    Hoxa::ErrorStatus status = getRecord(opened, mode, openErasedRecord);
    if (status != Hoxa::eOk) return status;
    record = T::cast(opened);
    if (record == nullptr) {
      opened->close();
      return Hoxa::eNotThatKindOfClass;
    }
    return Hoxa::eOk;
  }
  // Moves to the record; eKeyNotFound when the table has none of that id.
  Hoxa::ErrorStatus seek(HxDbObjectId id);

 private:
  friend class HxDbSymbolTable;
  struct State;
  explicit HxDbSymbolTableIterator(State* state);
  State* state_;
};

class HxDbSymbolTable : public HxDbObject {
  HX_RX_DECLARE_MEMBERS(HxDbSymbolTable);

 public:
  HxDbSymbolTable();
  ~HxDbSymbolTable() override;

  // eKeyNotFound when no record of that name exists (erased records count only
  // with the flag set, the most recent one then winning).
  Hoxa::ErrorStatus getAt(const char* name, HxDbSymbolTableRecord*& record, HxDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  Hoxa::ErrorStatus getAt(const char* name, HxDbObjectId& id, bool getErasedRecord = false) const;
  bool has(const char* name) const;
  bool has(HxDbObjectId id) const;
  size_t numRecords() const;

  // Appends a new record to the table's database (the table must be open for
  // write and in a database); the record stays open for write.
  Hoxa::ErrorStatus add(HxDbSymbolTableRecord* record);
  Hoxa::ErrorStatus add(HxDbObjectId& id, HxDbSymbolTableRecord* record);

  // The caller deletes the iterator.
  Hoxa::ErrorStatus newIterator(HxDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  // The record class the table takes.
  virtual HxRxClass* recordClass() const;

 private:
  friend class HxDbSymbolTableRecord;
  friend class HxDbSymbolTableIterator;
  friend struct HxDbObjectAccess;
  struct Records;
  Records* records_;
};
