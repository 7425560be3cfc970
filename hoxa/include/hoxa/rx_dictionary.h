#pragma once
// A dictionary of named runtime objects (the system registry and its
// "ClassDictionary" are ones). Keys are exact (case-sensitive). The dictionary
// owns what it holds: entries are deleted with it, and an entry taken out
// (remove, or replaced by atPut) goes back to the caller.
#include <stddef.h>

#include "hoxa/rx_object.h"

class HxRxDictionaryIterator;

class HxRxDictionary : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxRxDictionary);

 public:
  HxRxDictionary();
  ~HxRxDictionary() override;
  HxRxDictionary(const HxRxDictionary&) = delete;
  HxRxDictionary& operator=(const HxRxDictionary&) = delete;

  HxRxObject* at(const char* key) const;
  // Enters object under key and returns the object it replaced (or nullptr).
  // A null or empty key, or a null object, enters nothing and returns nullptr.
  HxRxObject* atPut(const char* key, HxRxObject* object);
  // Takes the entry out and returns it, or nullptr when there is none.
  HxRxObject* remove(const char* key);
  bool has(const char* key) const;
  size_t numEntries() const;
  // Walks the entries in key order; entries removed meanwhile are skipped.
  // The caller deletes the iterator.
  HxRxDictionaryIterator* newIterator() const;

 private:
  friend class HxRxDictionaryIterator;
  struct Entries;
  Entries* entries_;
};

class HxRxDictionaryIterator {
 public:
  ~HxRxDictionaryIterator();
  HxRxDictionaryIterator(const HxRxDictionaryIterator&) = delete;
  HxRxDictionaryIterator& operator=(const HxRxDictionaryIterator&) = delete;
  bool done() const;
  void next();
  const char* key() const;
  HxRxObject* object() const;

 private:
  friend class HxRxDictionary;
  struct State;
  explicit HxRxDictionaryIterator(State* state);
  State* state_;
};
