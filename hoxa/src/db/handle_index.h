#pragma once
// The objects of one database by handle. Objects are only ever added (an
// erased object keeps its handle), and nearly always with the next free
// handle, so they sit in a vector in handle order: a handle is found at its
// offset from the first one, or by binary search where handles have gaps.
// A handle older than the newest one (a file that lists its objects out of
// order) goes to a side map instead, so that no insertion moves the vector.
#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include "hoxa/db_object_id.h"

class HxDbObject;

namespace hoxa::db {

class HandleIndex {
 public:
  // The object of that handle, or nullptr.
  HxDbObject* find(HxDbHandle handle) const;
  bool contains(HxDbHandle handle) const { return find(handle) != nullptr; }
  // The handle must not be taken yet; object is not null.
  void insert(HxDbHandle handle, HxDbObject* object);
  std::size_t size() const { return inOrder_.size() + outOfOrder_.size(); }

  // Visits (handle, object) in ascending handle order.
  template <class Visit>
  void forEach(Visit visit) const {
    auto side = outOfOrder_.begin();
    for (const Entry& entry : inOrder_) {
      for (; side != outOfOrder_.end() && side->first < entry.handle; ++side) visit(side->first, side->second);
      visit(entry.handle, entry.object);
    }
    for (; side != outOfOrder_.end(); ++side) visit(side->first, side->second);
  }

 private:
  struct Entry {
    HxDbHandle handle;
    HxDbObject* object;
  };
  std::vector<Entry> inOrder_;  // ascending handles
  std::map<HxDbHandle, HxDbObject*> outOfOrder_;
};

}  // namespace hoxa::db
