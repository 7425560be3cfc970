/*
 * Walks an id list by index, where a position at or past the size means done, and files such lists
 * in and out.
 */
#include "db/id_cursor.h"

#include <cstdint>

#include "db/db_internal.h"

namespace hoxa::db {

bool isErasedObject(HxDbObjectId id) {
  HxDbObject* object = peek(id);
  return object == nullptr || object->isErased();
}

void IdCursor::start(bool atBeginning, bool skipErased) {
  if (atBeginning) {
    position_ = 0;
    while (skipErased && !done() && isErasedObject(current())) ++position_;
  } else {
    // Starts one past the last id, so the step back lands on the last one, or stays done in an
    // empty list.
    position_ = ids_->size();
    step(false, skipErased);
  }
}

void IdCursor::step(bool forward, bool skipErased) {
  const std::size_t size = ids_->size();
  // Moves at least once, then on over erased ids. With two ids and the first erased, stepping back
  // from 1 reaches 0, wraps to 2 and is done, which ends the loop.
  do {
    if (forward) {
      if (position_ < size) ++position_;
    } else {
      position_ = position_ == 0 ? size : position_ - 1;
    }
  } while (skipErased && !done() && isErasedObject(current()));
}

Hoxa::ErrorStatus IdCursor::getId(HxDbObjectId& id) const {
  id = HxDbObjectId::kNull;
  if (done()) return Hoxa::eIteratorDone;
  id = current();
  return Hoxa::eOk;
}

Hoxa::ErrorStatus IdCursor::seek(HxDbObjectId id) {
  // Erased ids are found too.
  for (std::size_t i = 0; i < ids_->size(); ++i) {
    if ((*ids_)[i] == id) {
      position_ = i;
      return Hoxa::eOk;
    }
  }
  return Hoxa::eKeyNotFound;
}

void writeIdList(HxDbDwgFiler* filer, const std::vector<HxDbObjectId>& ids) {
  filer->writeInt32(static_cast<int32_t>(ids.size()));
  for (HxDbObjectId id : ids) filer->writeObjectId(id, HxDb::kHardOwnershipRef);
}

void readIdList(HxDbDwgFiler* filer, std::vector<HxDbObjectId>& ids) {
  int32_t count = 0;
  if (filer->readInt32(&count) != Hoxa::eOk || count < 0) return;
  std::vector<HxDbObjectId> read;
  for (int32_t i = 0; i < count; ++i) {
    HxDbObjectId id;
    if (filer->readObjectId(&id) != Hoxa::eOk) break;
    read.push_back(id);
  }
  ids = std::move(read);
}

}  // namespace hoxa::db
