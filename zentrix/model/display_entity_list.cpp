/*
 * Links entities into an owning chain and, in an indexed list, chains those that share an
 * identifier behind the one the index holds. Entities are filed after linking and taken out before
 * they are unlinked or get another identifier. When the index cannot grow, loseIndex drops it and
 * find walks from the head, until append reaches the length at which rebuildIndex tries again.
 */
#include "zentrix/model/display_entity_list.h"

namespace zentrix {

void DisplayEntityList::append(DisplayEntity* entity) {
  entity->next_ = nullptr;
  entity->previous_ = tail_;
  if (tail_ != nullptr) {
    tail_->next_ = entity;
  } else {
    head_ = entity;
  }
  tail_ = entity;
  ++length_;
  if (!indexed_) return;
  entity->indexedIn_ = this;
  entity->nextOfSameId_ = nullptr;
  if (indexLost_) {
    // The rebuild walks the whole list, this entity included.
    if (length_ >= rebuildAtLength_) rebuildIndex();
    return;
  }
  fileInIndex(entity);
}

// The entity is the last of its identifier in the list, as at the tail.
void DisplayEntityList::fileInIndex(DisplayEntity* entity) {
  DisplayEntity* first = index_.find(entity->objectId());
  if (first == nullptr) {
    if (!index_.insert(entity)) loseIndex();
    return;
  }
  DisplayEntity* last = first;
  while (last->nextOfSameId_ != nullptr) last = last->nextOfSameId_;
  last->nextOfSameId_ = entity;
}

// Needs the identifier the entity was filed under. A first element gives its place to the next of
// that identifier, or to null, which drops the identifier from the table.
void DisplayEntityList::takeFromIndex(DisplayEntity* entity) {
  DisplayEntity* first = index_.find(entity->objectId());
  if (first == entity) {
    index_.replace(entity->objectId(), entity->nextOfSameId_);
  } else {
    for (DisplayEntity* e = first; e != nullptr; e = e->nextOfSameId_) {
      if (e->nextOfSameId_ == entity) {
        e->nextOfSameId_ = entity->nextOfSameId_;
        break;
      }
    }
  }
  entity->nextOfSameId_ = nullptr;
}

void DisplayEntityList::loseIndex() {
  index_.release();
  for (DisplayEntity* e = head_; e != nullptr; e = e->next_) e->nextOfSameId_ = nullptr;
  indexLost_ = true;
  // The 33rd different identifier is the first to outgrow 64 slots (33 * 2 > 64); refused at
  // length 33, the index is tried again at 66.
  rebuildAtLength_ = length_ * 2;
}

void DisplayEntityList::rebuildIndex() {
  // Cleared first, because a refused insert sets it again through loseIndex and so ends the loop.
  indexLost_ = false;
  for (DisplayEntity* e = head_; e != nullptr && !indexLost_; e = e->next_) {
    e->nextOfSameId_ = nullptr;
    fileInIndex(e);
  }
}

void DisplayEntityList::identifierChanges(DisplayEntity& entity, HxDbObjectId id) {
  if (!indexUsable()) {
    entity.objectId_ = id;
    return;
  }
  takeFromIndex(&entity);
  entity.objectId_ = id;
  // Behind the nearest element before it of the same identifier, if any.
  DisplayEntity* before = entity.previous_;
  while (before != nullptr && before->objectId() != id) before = before->previous_;
  // With A(7), B(9), C(7), changing B to 7 finds A here and makes the chain A, B, C.
  if (before != nullptr) {
    entity.nextOfSameId_ = before->nextOfSameId_;
    before->nextOfSameId_ = &entity;
    return;
  }
  DisplayEntity* first = index_.find(id);
  if (first == nullptr) {
    if (!index_.insert(&entity)) loseIndex();
    return;
  }
  // Nothing earlier has the identifier, so the entity goes ahead of the filed one and find still
  // answers the first in list order.
  entity.nextOfSameId_ = first;
  index_.replace(id, &entity);
}

void DisplayEntityList::remove(DisplayEntity* entity) {
  if (entity == nullptr) return;
  if (indexUsable()) takeFromIndex(entity);
  entity->indexedIn_ = nullptr;
  if (cursor_ == entity) cursor_ = entity->next_;
  if (entity->previous_ != nullptr) {
    entity->previous_->next_ = entity->next_;
  } else {
    head_ = entity->next_;
  }
  if (entity->next_ != nullptr) {
    entity->next_->previous_ = entity->previous_;
  } else {
    tail_ = entity->previous_;
  }
  --length_;
  delete entity;
}

void DisplayEntityList::remove(SceneEntity* entity) { remove(static_cast<DisplayEntity*>(entity)); }

DisplayEntity* DisplayEntityList::next() {
  DisplayEntity* current = cursor_;
  // Moved on before the element is handed out, so the caller may remove it.
  if (current != nullptr) cursor_ = current->next_;
  return current;
}

void DisplayEntityList::clear() {
  DisplayEntity* entity = head_;
  while (entity != nullptr) {
    DisplayEntity* following = entity->next_;
    delete entity;
    entity = following;
  }
  head_ = tail_ = cursor_ = nullptr;
  length_ = 0;
  index_.release();
  // The next append files into a fresh index at once, without waiting for rebuildAtLength_.
  indexLost_ = false;
}

void DisplayEntityList::deleteListsOfAll() {
  for (DisplayEntity* entity = head_; entity != nullptr; entity = entity->next_) entity->deleteLists();
}

bool DisplayEntityList::nothingVisible() const {
  for (const DisplayEntity* entity = head_; entity != nullptr; entity = entity->next_) {
    if (!entity->isGone() && entity->isVisible()) return false;
  }
  return true;
}

DisplayEntity* DisplayEntityList::find(HxDbObjectId id) const {
  if (indexUsable()) return index_.find(id);
  for (DisplayEntity* entity = head_; entity != nullptr; entity = entity->next_) {
    if (entity->objectId() == id) return entity;
  }
  return nullptr;
}

}  // namespace zentrix
