#include "zentrix/model/display_entity_index.h"

#include <cstdint>

#include "hoxa/memory.h"
#include "zentrix/model/display_entity.h"

namespace zentrix {
namespace {

constexpr std::size_t kFirstCapacity = 64;

// Handles are serial within a database: spread them over the whole word so
// that the low bits the table uses differ.
std::size_t hashOf(HxDbObjectId id) {
  std::uint64_t h = id.handle() ^ (static_cast<std::uint64_t>(id.databaseSerial()) << 40);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

}  // namespace

std::size_t DisplayEntityIndex::slotOf(HxDbObjectId id) const {
  const std::size_t mask = capacity_ - 1;
  std::size_t slot = hashOf(id) & mask;
  while (slots_[slot] != nullptr && slots_[slot]->objectId() != id) slot = (slot + 1) & mask;
  return slot;
}

DisplayEntity* DisplayEntityIndex::find(HxDbObjectId id) const {
  if (count_ == 0) return nullptr;
  return slots_[slotOf(id)];
}

bool DisplayEntityIndex::grow() {
  const std::size_t wanted = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
  if (wanted > static_cast<std::size_t>(-1) / sizeof(DisplayEntity*)) return false;
  auto** grown = static_cast<DisplayEntity**>(hoxa_calloc(wanted, sizeof(DisplayEntity*)));
  if (grown == nullptr) return false;
  DisplayEntity** old = slots_;
  const std::size_t oldCapacity = capacity_;
  slots_ = grown;
  capacity_ = wanted;
  for (std::size_t i = 0; i < oldCapacity; ++i) {
    if (old[i] != nullptr) slots_[slotOf(old[i]->objectId())] = old[i];
  }
  hoxa_free(old);
  return true;
}

bool DisplayEntityIndex::insert(DisplayEntity* entity) {
  // At most half full, so that probes stay short.
  if ((count_ + 1) * 2 > capacity_ && !grow()) return false;
  slots_[slotOf(entity->objectId())] = entity;
  ++count_;
  return true;
}

void DisplayEntityIndex::replace(HxDbObjectId id, DisplayEntity* entity) {
  if (count_ == 0) return;
  std::size_t hole = slotOf(id);
  if (slots_[hole] == nullptr) return;
  if (entity != nullptr) {
    slots_[hole] = entity;
    return;
  }
  // Moves back every later entry of the run whose home lies at or before the
  // hole, so that no probe meets an empty slot before its entry.
  const std::size_t mask = capacity_ - 1;
  slots_[hole] = nullptr;
  --count_;
  for (std::size_t next = (hole + 1) & mask; slots_[next] != nullptr; next = (next + 1) & mask) {
    const std::size_t home = hashOf(slots_[next]->objectId()) & mask;
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      slots_[hole] = slots_[next];
      slots_[next] = nullptr;
      hole = next;
    }
  }
}

void DisplayEntityIndex::release() {
  hoxa_free(slots_);
  slots_ = nullptr;
  capacity_ = 0;
  count_ = 0;
}

}  // namespace zentrix
