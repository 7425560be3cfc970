#pragma once
// From an identifier to the first display entity of it in a list, without
// walking the list: an open-addressing table (linear probing, deletion by
// shifting back) of entity pointers in the host allocator, each keyed by its
// entity's identifier. The list keeps the other entities of an identifier
// linked behind the first. A refused allocation never throws: the call says
// so and the table stays as it was.
#include <cstddef>

#include "hoxa/db_object_id.h"

namespace zentrix {

class DisplayEntity;

class DisplayEntityIndex {
 public:
  DisplayEntityIndex() = default;
  ~DisplayEntityIndex() { release(); }
  DisplayEntityIndex(const DisplayEntityIndex&) = delete;
  DisplayEntityIndex& operator=(const DisplayEntityIndex&) = delete;

  // The entity filed under the identifier, or null.
  DisplayEntity* find(HxDbObjectId id) const;
  // Files the entity under its identifier, which has none yet. False when the
  // table could not grow for it.
  bool insert(DisplayEntity* entity);
  // Files another entity, of the same identifier, in place of the one filed
  // under it; with null, the identifier goes from the table.
  void replace(HxDbObjectId id, DisplayEntity* entity);
  std::size_t size() const { return count_; }
  // Gives the storage back; the table is empty.
  void release();

 private:
  std::size_t slotOf(HxDbObjectId id) const;
  bool grow();

  DisplayEntity** slots_ = nullptr;
  std::size_t capacity_ = 0;  // zero or a power of two
  std::size_t count_ = 0;
};

}  // namespace zentrix
