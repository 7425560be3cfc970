/*
 * Maps text keys to object ids in a plain list that keeps insertion order and is searched without
 * regard to case. A change goes through assertWriteEnabled before the list is touched, so that the
 * snapshot holds the old entries and cancel can bring them back. Taking a value in also sets its
 * owner, and adds it to the database if it has none. The iterator walks the live list by position
 * and passes over erased objects.
 */
#include "hoxa/db_dictionary.h"

#include <string>
#include <utility>
#include <vector>

#include "core/text_util.h"
#include "db/db_internal.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;
using hoxa::core::equalsNoCase;

HX_RX_DEFINE_CREATABLE(HxDbDictionary, HxDbObject, "DICTIONARY");

namespace {
struct Entry {
  std::string key;
  HxDbObjectId id;
};
}  // namespace

struct HxDbDictionary::Entries {
  std::vector<Entry> list;
  // The pointer leads into the vector, so it holds only until entries are added or removed.
  Entry* find(const char* key) {
    if (key == nullptr) return nullptr;
    for (auto& entry : list) {
      if (equalsNoCase(entry.key, key)) return &entry;
    }
    return nullptr;
  }
};

HxDbDictionary::HxDbDictionary() : entries_(new Entries) {}
HxDbDictionary::~HxDbDictionary() { delete entries_; }

// The id is null whenever the result is not eOk, so no stale id reaches the caller.
ErrorStatus HxDbDictionary::getAt(const char* key, HxDbObjectId& id) const {
  id = HxDbObjectId::kNull;
  if (!assertReadEnabled()) return Hoxa::eNotOpenForRead;
  const Entry* entry = entries_->find(key);
  if (entry == nullptr) return Hoxa::eKeyNotFound;
  id = entry->id;
  return Hoxa::eOk;
}

ErrorStatus HxDbDictionary::getAt(const char* key, HxDbObject*& entry, HxDb::OpenMode mode) const {
  entry = nullptr;
  HxDbObjectId id;
  ErrorStatus status = getAt(key, id);
  if (status != Hoxa::eOk) return status;
  return hxdbOpenHxDbObject(entry, id, mode);
}

// The key is a copy the caller must free. If several keys lead to the same id, the earliest entry
// wins.
ErrorStatus HxDbDictionary::nameAt(HxDbObjectId id, char*& key) const {
  key = nullptr;
  if (!assertReadEnabled()) return Hoxa::eNotOpenForRead;
  for (const auto& entry : entries_->list) {
    if (entry.id == id) {
      key = hoxa__strdup(entry.key.c_str());
      return key != nullptr ? Hoxa::eOk : Hoxa::eOutOfMemory;
    }
  }
  return Hoxa::eKeyNotFound;
}

bool HxDbDictionary::has(const char* key) const { return entries_->find(key) != nullptr; }

bool HxDbDictionary::has(HxDbObjectId id) const {
  for (const auto& entry : entries_->list) {
    if (entry.id == id) return true;
  }
  return false;
}

size_t HxDbDictionary::numEntries() const { return entries_->list.size(); }

// Puts value under key, replacing what was there. A value without a database is added to the
// dictionary's; one from a different database is refused. A replaced entry keeps its old spelling:
// setting "abc" where "ABC" stands changes only the id.
ErrorStatus HxDbDictionary::setAt(const char* key, HxDbObject* value, HxDbObjectId& id) {
  id = HxDbObjectId::kNull;
  if (value == nullptr) return Hoxa::eNullObjectPointer;
  if (key == nullptr || *key == '\0') return Hoxa::eInvalidKey;
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  if (value == this) return Hoxa::eInvalidInput;
  // What the entry needs is made before the database takes the object over,
  // so that refused storage leaves the object the caller's.
  Entry* existing = entries_->find(key);
  std::string newKey;
  if (existing == nullptr) {
    newKey = key;
    hoxa::db::reserveOneMore(entries_->list);
  }
  if (value->database() == nullptr) {
    if (database() == nullptr) return Hoxa::eNotInDatabase;
    // The owner is already in place when the database takes the object in. The second call below
    // serves values that were in the database before.
    hoxa::db::setOwnerDirect(*value, objectId());
    ErrorStatus status = database()->addHxDbObject(id, value);
    if (status != Hoxa::eOk) return status;
  } else {
    if (value->database() != database()) return Hoxa::eWrongDatabase;
    id = value->objectId();
  }
  assertWriteEnabled();
  hoxa::db::setOwnerDirect(*value, objectId());
  if (existing != nullptr) {
    const HxDbObjectId replaced = existing->id;
    existing->id = id;
    // Setting the same object again must not erase it. A replaced object is erased if it can be
    // opened for write; one already erased is refused by the open and stays as it is.
    if (replaced != id) {
      HxDbObject* old = nullptr;
      if (hxdbOpenHxDbObject(old, replaced, HxDb::kForWrite) == Hoxa::eOk) {
        old->erase();
        old->close();
      }
    }
  } else {
    entries_->list.push_back({std::move(newKey), id});
  }
  return Hoxa::eOk;
}

ErrorStatus HxDbDictionary::remove(const char* key) {
  HxDbObjectId removed;
  return remove(key, removed);
}

ErrorStatus HxDbDictionary::remove(const char* key, HxDbObjectId& removedId) {
  removedId = HxDbObjectId::kNull;
  // Checks access without beginning a modification, so that a key which is not found leaves the
  // dictionary unmodified.
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  auto& list = entries_->list;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (key != nullptr && equalsNoCase(it->key, key)) {
      assertWriteEnabled();
      // Copied out first, since erasing the entry invalidates the iterator. The object itself is
      // not erased; it only loses its owner.
      removedId = it->id;
      list.erase(it);
      if (HxDbObject* object = hoxa::db::peek(removedId)) hoxa::db::setOwnerDirect(*object, HxDbObjectId::kNull);
      return Hoxa::eOk;
    }
  }
  return Hoxa::eKeyNotFound;
}

ErrorStatus HxDbDictionary::remove(HxDbObjectId id) {
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  for (const auto& entry : entries_->list) {
    if (entry.id == id) {
      // A copy is needed because remove destroys the entry's own string while its key argument is
      // in use.
      const std::string key = entry.key;
      return remove(key.c_str());
    }
  }
  return Hoxa::eKeyNotFound;
}

ErrorStatus HxDbDictionary::setName(const char* oldKey, const char* newKey) {
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  if (newKey == nullptr || *newKey == '\0') return Hoxa::eInvalidKey;
  Entry* entry = entries_->find(oldKey);
  if (entry == nullptr) return Hoxa::eKeyNotFound;
  Entry* other = entries_->find(newKey);
  // Finding the entry itself is allowed, so "abc" can be renamed to "ABC" although the two compare
  // equal.
  if (other != nullptr && other != entry) return Hoxa::eDuplicateKey;
  assertWriteEnabled();
  entry->key = newKey;
  return Hoxa::eOk;
}

// The entries stay in the list through an erase, so an unerased dictionary still has them.
ErrorStatus HxDbDictionary::subErase(bool) { return Hoxa::eOk; }

// Writes the count, then a key and an id for each entry; dwgInFields depends on that order.
ErrorStatus HxDbDictionary::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbObject::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeInt32(static_cast<int32_t>(entries_->list.size()));
  for (const auto& entry : entries_->list) {
    filer->writeString(entry.key.c_str());
    filer->writeObjectId(entry.id, HxDb::kHardOwnershipRef);
  }
  return filer->filerStatus();
}

ErrorStatus HxDbDictionary::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbObject::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  int32_t count = 0;
  if (filer->readInt32(&count) != Hoxa::eOk || count < 0) return filer->filerStatus();
  // Entries are gathered aside and swapped in at the end, so a missing or negative count leaves
  // the present list alone. A list cut short keeps its complete pairs: with a count of 3 and a
  // failure at the third id, two entries remain.
  std::vector<Entry> list;
  for (int32_t i = 0; i < count; ++i) {
    char* key = nullptr;
    HxDbObjectId id;
    const bool read = filer->readString(&key) == Hoxa::eOk && filer->readObjectId(&id) == Hoxa::eOk;
    if (read) list.push_back({key, id});
    // Freed on both paths, because the key may have been read even though the id after it was not.
    hoxa_free(key);
    if (!read) break;
  }
  entries_->list = std::move(list);
  return filer->filerStatus();
}

// Holds a pointer to the dictionary and no copy of its list, so the dictionary must outlive the
// iterator, and changes to the list show up during the walk.
struct HxDbDictionaryIterator::State {
  const HxDbDictionary* dictionary;
  size_t position;
  const std::vector<Entry>& list() const { return dictionary->entries_->list; }
  // Stays put on a live entry, otherwise moves on to the next live one or to the end. With A, an
  // erased B and C, next goes from 0 to 1 and this takes it on to 2.
  void skipErased() {
    const auto& entries = list();
    while (position < entries.size()) {
      HxDbObject* object = hoxa::db::peek(entries[position].id);
      if (object != nullptr && !object->isErased()) break;
      ++position;
    }
  }
};

// Returns null when the dictionary is not open for read. Otherwise the iterator already stands on
// the first live entry, and the caller owns it.
HxDbDictionaryIterator* HxDbDictionary::newIterator() const {
  if (!assertReadEnabled()) return nullptr;
  auto* state = new HxDbDictionaryIterator::State{this, 0};
  state->skipErased();
  return new HxDbDictionaryIterator(state);
}

HxDbDictionaryIterator::HxDbDictionaryIterator(State* state) : state_(state) {}
HxDbDictionaryIterator::~HxDbDictionaryIterator() { delete state_; }

bool HxDbDictionaryIterator::done() const { return state_->position >= state_->list().size(); }

bool HxDbDictionaryIterator::next() {
  if (done()) return false;
  ++state_->position;
  state_->skipErased();
  return !done();
}

// The text belongs to the entry and is good only while that entry stays unchanged in the list.
const char* HxDbDictionaryIterator::name() const { return done() ? nullptr : state_->list()[state_->position].key.c_str(); }

HxDbObjectId HxDbDictionaryIterator::objectId() const {
  return done() ? HxDbObjectId::kNull : state_->list()[state_->position].id;
}

ErrorStatus HxDbDictionaryIterator::getObject(HxDbObject*& object, HxDb::OpenMode mode) const {
  object = nullptr;
  if (done()) return Hoxa::eIteratorDone;
  return hxdbOpenHxDbObject(object, objectId(), mode);
}
