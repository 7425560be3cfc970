#pragma once
// Dictionaries: database objects that own other objects under text keys (the
// named-objects dictionary of each drawing is one). Keys compare without
// regard to case and keep the spelling they were given. Erased entries stay
// until removed but are skipped by iterators.
#include <stddef.h>

#include "hoxa/db_object.h"

class HxDbDictionaryIterator {
 public:
  ~HxDbDictionaryIterator();
  HxDbDictionaryIterator(const HxDbDictionaryIterator&) = delete;
  HxDbDictionaryIterator& operator=(const HxDbDictionaryIterator&) = delete;

  bool done() const;
  // Moves to the next entry whose object is not erased.
  bool next();
  const char* name() const;
  HxDbObjectId objectId() const;
  Hoxa::ErrorStatus getObject(HxDbObject*& object, HxDb::OpenMode mode) const;

 private:
  friend class HxDbDictionary;
  struct State;
  explicit HxDbDictionaryIterator(State* state);
  State* state_;
};

class HxDbDictionary : public HxDbObject {
  HX_RX_DECLARE_MEMBERS(HxDbDictionary);

 public:
  HxDbDictionary();
  ~HxDbDictionary() override;

  // eKeyNotFound (22) when there is no such key; otherwise the statuses of
  // opening (eWasErased when the entry is erased).
  Hoxa::ErrorStatus getAt(const char* key, HxDbObject*& entry, HxDb::OpenMode mode) const;
  Hoxa::ErrorStatus getAt(const char* key, HxDbObjectId& id) const;
  // The key of an entry, a copy in host memory; eKeyNotFound when absent.
  Hoxa::ErrorStatus nameAt(HxDbObjectId id, char*& key) const;
  bool has(const char* key) const;
  bool has(HxDbObjectId id) const;
  size_t numEntries() const;

  // Enters value under key; the dictionary must be open for write. A value not
  // yet in a database is added to the dictionary's database and stays open for
  // write. An entry that had the key is replaced and its object erased.
  // eInvalidKey for an empty key.
  Hoxa::ErrorStatus setAt(const char* key, HxDbObject* value, HxDbObjectId& id);
  // Takes the entry out (the object itself stays, without owner).
  Hoxa::ErrorStatus remove(const char* key);
  Hoxa::ErrorStatus remove(const char* key, HxDbObjectId& removedId);
  Hoxa::ErrorStatus remove(HxDbObjectId id);
  // eKeyNotFound, or eDuplicateKey when newKey is taken.
  Hoxa::ErrorStatus setName(const char* oldKey, const char* newKey);

  // Entries in the order they were entered. The caller deletes the iterator.
  HxDbDictionaryIterator* newIterator() const;

  // Writes the count, then per entry its key and its (owned) identifier.
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  Hoxa::ErrorStatus subErase(bool erasing) override;

 private:
  friend class HxDbDictionaryIterator;
  struct Entries;
  Entries* entries_;
};
