/*
 * Finds an object by guessing its place from its handle, then by binary search, and last in the
 * side map.
 */
#include "db/handle_index.h"

namespace hoxa::db {

HxDbObject* HandleIndex::find(HxDbHandle handle) const {
  if (!inOrder_.empty() && handle >= inOrder_.front().handle && handle <= inOrder_.back().handle) {
    // Without gaps the handle sits at its offset; with gaps it sits no later.
    const HxDbHandle offset = handle - inOrder_.front().handle;
    const std::size_t last = offset < inOrder_.size() ? static_cast<std::size_t>(offset) : inOrder_.size() - 1;
    if (inOrder_[last].handle == handle) return inOrder_[last].object;
    const auto end = inOrder_.begin() + static_cast<std::ptrdiff_t>(last);
    // Handles 1, 2, 4, 5: for 4 the offset is 3, where 5 sits, so the search covers the three
    // entries before it and finds 4.
    const auto found = std::lower_bound(inOrder_.begin(), end, handle,
                                        [](const Entry& entry, HxDbHandle wanted) { return entry.handle < wanted; });
    if (found != end && found->handle == handle) return found->object;
  }
  if (outOfOrder_.empty()) return nullptr;
  const auto found = outOfOrder_.find(handle);
  return found == outOfOrder_.end() ? nullptr : found->second;
}

void HandleIndex::insert(HxDbHandle handle, HxDbObject* object) {
  // After 1, 2, 5, handle 3 goes to the map, which find consults when the vector misses.
  if (inOrder_.empty() || handle > inOrder_.back().handle) {
    inOrder_.push_back(Entry{handle, object});
  } else {
    outOfOrder_.emplace(handle, object);
  }
}

}  // namespace hoxa::db
