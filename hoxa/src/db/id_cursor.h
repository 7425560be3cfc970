#pragma once
// A position in a list of object ids, as the table and block iterators walk it:
// forwards or backwards, optionally over the erased ones. Past the end counts
// as done; stepping backwards from the first id wraps round to done as well.
#include <cstddef>
#include <vector>

#include "hoxa/db_filer.h"
#include "hoxa/db_object.h"

namespace hoxa::db {

// Whether the object is gone or erased.
bool isErasedObject(HxDbObjectId id);

class IdCursor {
 public:
  // The list must outlive the cursor; it may grow or shrink meanwhile.
  explicit IdCursor(const std::vector<HxDbObjectId>& ids) : ids_(&ids) {}

  void start(bool atBeginning, bool skipErased);
  void step(bool forward, bool skipErased);
  bool done() const { return position_ >= ids_->size(); }
  // Only when not done.
  HxDbObjectId current() const { return (*ids_)[position_]; }
  // The id under the cursor; the null id and eIteratorDone when done.
  Hoxa::ErrorStatus getId(HxDbObjectId& id) const;
  Hoxa::ErrorStatus seek(HxDbObjectId id);

 private:
  const std::vector<HxDbObjectId>* ids_;
  std::size_t position_ = 0;
};

// An owned id list as a filer carries it: a count, then the ids as hard ownership.
void writeIdList(HxDbDwgFiler* filer, const std::vector<HxDbObjectId>& ids);
// Leaves the list as it was when no count can be read; a list cut short keeps
// the ids read before the filer failed.
void readIdList(HxDbDwgFiler* filer, std::vector<HxDbObjectId>& ids);

}  // namespace hoxa::db
