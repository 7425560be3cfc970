// Sub-entities of polylines and meshes, their iterator and the vertex bases.
#include "entities/sub_entities.h"

#include "hoxa/db_filer.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_MEMBERS(HxDbVertex, HxDbEntity, "VERTEX");
HX_RX_DEFINE_CREATABLE(HxDbSequenceEnd, HxDbEntity, "SEQEND");

HxDbVertex::HxDbVertex() = default;
HxDbVertex::~HxDbVertex() = default;
HxDbSequenceEnd::HxDbSequenceEnd() = default;
HxDbSequenceEnd::~HxDbSequenceEnd() = default;

// --- iterator ---------------------------------------------------------------

HxDbObjectIterator::HxDbObjectIterator(std::vector<HxDbObjectId> ids) : ids_(std::move(ids)) {}

void HxDbObjectIterator::start(bool atBeginning) { position_ = atBeginning || ids_.empty() ? 0 : ids_.size() - 1; }
bool HxDbObjectIterator::done() const { return position_ >= ids_.size(); }

void HxDbObjectIterator::step(bool forward) {
  if (done()) return;
  if (forward) {
    ++position_;
  } else {
    position_ = position_ == 0 ? ids_.size() : position_ - 1;
  }
}

HxDbObjectId HxDbObjectIterator::objectId() const { return done() ? HxDbObjectId::kNull : ids_[position_]; }

ErrorStatus HxDbObjectIterator::seek(HxDbObjectId id) {
  for (size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == id) {
      position_ = i;
      return Hoxa::eOk;
    }
  }
  return Hoxa::eKeyNotFound;
}

// --- the owner's list ------------------------------------------------------

HxDbSubEntityOwner::HxDbSubEntityOwner() : list_(new List) {}
HxDbSubEntityOwner::~HxDbSubEntityOwner() { delete list_; }

HxDbObjectIterator* HxDbSubEntityOwner::vertexIterator() const { return new HxDbObjectIterator(list_->ids); }
size_t HxDbSubEntityOwner::numSubEntities() const { return list_->ids.size() + list_->pending.size(); }
HxDbObjectId HxDbSubEntityOwner::sequenceEndId() const { return list_->sequenceEnd; }

ErrorStatus HxDbSubEntityOwner::openSequenceEnd(HxDbSequenceEnd*& sequenceEnd, HxDb::OpenMode mode) const {
  sequenceEnd = nullptr;
  if (list_->sequenceEnd.isNull()) return Hoxa::eNullObjectId;
  return hxdbOpenObject(sequenceEnd, list_->sequenceEnd, mode);
}

bool HxDbSubEntityOwner::forEachSubEntity(SubEntityVisitor visit, void* data) const {
  if (visit == nullptr) return false;
  for (HxDbEntity* pending : list_->pending) {
    if (!visit(*pending, data)) return false;
  }
  for (HxDbObjectId id : list_->ids) {
    HxDbEntity* entity = nullptr;
    if (hxdbOpenHxDbEntity(entity, id, HxDb::kForRead) != Hoxa::eOk) continue;
    const bool goOn = visit(*entity, data);
    entity->close();
    if (!goOn) return false;
  }
  return true;
}

namespace {

// Adds a sub-entity of an owner to the owner's database and closes it.
ErrorStatus addToDatabase(HxDbEntity& owner, HxDbEntity* subEntity, HxDbObjectId& id) {
  // The host allocator answers a refusal with null.
  if (subEntity == nullptr) return Hoxa::eOutOfMemory;
  subEntity->setOwnerId(owner.objectId());
  // Sub-entities without a layer of their own (vertices) draw with their
  // owner's; attributes keep theirs.
  if (subEntity->layerId().isNull() && !owner.layerId().isNull()) subEntity->setLayer(owner.layerId());
  ErrorStatus status = owner.database()->addHxDbObject(id, subEntity);
  if (status != Hoxa::eOk) return status;
  subEntity->close();
  return Hoxa::eOk;
}

// The end marker of the sequence; one the database would not take is deleted.
void addSequenceEnd(HxDbEntity& owner, HxDbObjectId& sequenceEnd) {
  auto* marker = new HxDbSequenceEnd();
  HxDbObjectId end;
  ErrorStatus status = Hoxa::eOutOfMemory;
  try {
    status = addToDatabase(owner, marker, end);
  } catch (...) {
    if (marker != nullptr && marker->database() == nullptr) delete marker;
    throw;
  }
  if (status == Hoxa::eOk) {
    sequenceEnd = end;
  } else if (marker != nullptr && marker->database() == nullptr) {
    delete marker;
  }
}

}  // namespace

ErrorStatus HxDbSubEntityOwner::appendSubEntity(HxDbEntity& owner, HxDbEntity* subEntity, HxDbObjectId* id) {
  if (id != nullptr) *id = HxDbObjectId::kNull;
  if (subEntity == nullptr) return Hoxa::eNullObjectPointer;
  if (subEntity->database() != nullptr) return Hoxa::eAlreadyInDb;
  if (!owner.assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  if (owner.database() == nullptr) {
    list_->pending.push_back(subEntity);
    return Hoxa::eOk;
  }
  if (list_->sequenceEnd.isNull()) addSequenceEnd(owner, list_->sequenceEnd);
  // Room for the id first: once the database owns the sub-entity, nothing
  // may be refused before the owner lists it.
  list_->ids.reserve(list_->ids.size() + 1);
  HxDbObjectId added;
  ErrorStatus status = addToDatabase(owner, subEntity, added);
  if (status != Hoxa::eOk) return status;
  list_->ids.push_back(added);
  if (id != nullptr) *id = added;
  return Hoxa::eOk;
}

void HxDbSubEntityOwner::subEntitiesAppended(HxDbEntity& owner, HxDbDatabase*) {
  std::vector<HxDbEntity*> pending;
  pending.swap(list_->pending);
  std::size_t next = 0;
  try {
    list_->ids.reserve(list_->ids.size() + pending.size());
    for (; next < pending.size(); ++next) {
      HxDbEntity* subEntity = pending[next];
      HxDbObjectId added;
      if (addToDatabase(owner, subEntity, added) == Hoxa::eOk) {
        list_->ids.push_back(added);
      } else if (subEntity->database() == nullptr) {
        delete subEntity;
      }
    }
    if (list_->sequenceEnd.isNull()) addSequenceEnd(owner, list_->sequenceEnd);
  } catch (...) {
    // Those the database never took are nobody's but ours.
    for (; next < pending.size(); ++next) {
      if (pending[next]->database() == nullptr) delete pending[next];
    }
    throw;
  }
}

ErrorStatus HxDbSubEntityOwner::writeSubEntities(HxDbDwgFiler* filer) const {
  // A copy shares nothing with the original: it starts without sub-entities.
  const bool copying = filer->filerType() == HxDbDwgFiler::kCopyFiler;
  filer->writeInt32(copying ? 0 : static_cast<int32_t>(list_->ids.size()));
  if (!copying) {
    for (HxDbObjectId id : list_->ids) filer->writeObjectId(id, HxDb::kHardOwnershipRef);
  }
  filer->writeObjectId(copying ? HxDbObjectId::kNull : list_->sequenceEnd, HxDb::kHardOwnershipRef);
  return filer->filerStatus();
}

ErrorStatus HxDbSubEntityOwner::readSubEntities(HxDbDwgFiler* filer) {
  int32_t count = 0;
  filer->readInt32(&count);
  std::vector<HxDbObjectId> ids;
  for (int32_t i = 0; i < count; ++i) {
    HxDbObjectId id;
    // A short filer ends the list rather than growing it without bound.
    if (filer->readObjectId(&id) != Hoxa::eOk) break;
    ids.push_back(id);
  }
  HxDbObjectId end;
  filer->readObjectId(&end);
  list_->ids = std::move(ids);
  list_->sequenceEnd = end;
  return filer->filerStatus();
}
