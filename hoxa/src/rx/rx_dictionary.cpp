/*
 * Keeps objects under text keys in a sorted map and hands out iterators over them. The dictionary
 * owns what it holds: its destructor deletes the objects, while atPut and remove pass a displaced
 * object back to the caller. An iterator walks a copy of the keys taken at its creation and asks
 * the dictionary for the object each time, so entries may go during the walk, but the dictionary
 * must outlive the iterator.
 */
#include "hoxa/rx_dictionary.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct HxRxDictionary::Entries {
  // Looked up by the caller's text as it is: finding an entry never
  // allocates, so that a lookup works when storage has run out (a module
  // letting go of the registry's objects while it is unloaded).
  std::map<std::string, HxRxObject*, std::less<>> byKey;
};

struct HxRxDictionaryIterator::State {
  const HxRxDictionary* dictionary;
  std::vector<std::string> keys;
  size_t position = 0;
  // atPut refuses null objects, so a null from at() means that the key has gone since the copy was
  // taken.
  void skipRemoved() {
    while (position < keys.size() && dictionary->at(keys[position].c_str()) == nullptr) ++position;
  }
};

HX_RX_DEFINE_MEMBERS(HxRxDictionary, HxRxObject, "");

HxRxDictionary::HxRxDictionary() : entries_(new Entries) {}

HxRxDictionary::~HxRxDictionary() {
  for (auto& [key, object] : entries_->byKey) delete object;
  delete entries_;
}

HxRxObject* HxRxDictionary::at(const char* key) const {
  if (key == nullptr) return nullptr;
  auto found = entries_->byKey.find(std::string_view(key));
  return found == entries_->byKey.end() ? nullptr : found->second;
}

HxRxObject* HxRxDictionary::atPut(const char* key, HxRxObject* object) {
  // A null result stands for refused input as well as for a key that was free.
  if (key == nullptr || *key == '\0' || object == nullptr) return nullptr;
  HxRxObject*& slot = entries_->byKey[key];
  HxRxObject* replaced = slot;
  slot = object;
  // Putting the same object again reports nothing displaced; otherwise a caller could delete an
  // object the map still holds.
  return replaced == object ? nullptr : replaced;
}

HxRxObject* HxRxDictionary::remove(const char* key) {
  if (key == nullptr) return nullptr;
  auto found = entries_->byKey.find(std::string_view(key));
  if (found == entries_->byKey.end()) return nullptr;
  HxRxObject* object = found->second;
  entries_->byKey.erase(found);
  return object;
}

bool HxRxDictionary::has(const char* key) const { return at(key) != nullptr; }

size_t HxRxDictionary::numEntries() const { return entries_->byKey.size(); }

HxRxDictionaryIterator* HxRxDictionary::newIterator() const {
  auto* state = new HxRxDictionaryIterator::State{this, {}, 0};
  for (const auto& entry : entries_->byKey) state->keys.push_back(entry.first);
  return new HxRxDictionaryIterator(state);
}

HxRxDictionaryIterator::HxRxDictionaryIterator(State* state) : state_(state) { state_->skipRemoved(); }

HxRxDictionaryIterator::~HxRxDictionaryIterator() { delete state_; }

bool HxRxDictionaryIterator::done() const { return state_->position >= state_->keys.size(); }

void HxRxDictionaryIterator::next() {
  if (done()) return;
  ++state_->position;
  state_->skipRemoved();
}

const char* HxRxDictionaryIterator::key() const {
  return done() ? nullptr : state_->keys[state_->position].c_str();
}

// Null as well when the current entry was removed after the iterator reached it; key() still gives
// its text then.
HxRxObject* HxRxDictionaryIterator::object() const {
  return done() ? nullptr : state_->dictionary->at(key());
}
