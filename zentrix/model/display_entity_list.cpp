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
}

void DisplayEntityList::remove(DisplayEntity* entity) {
  if (entity == nullptr) return;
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
  delete entity;
}

void DisplayEntityList::remove(SceneEntity* entity) { remove(static_cast<DisplayEntity*>(entity)); }

DisplayEntity* DisplayEntityList::next() {
  DisplayEntity* current = cursor_;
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
  for (DisplayEntity* entity = head_; entity != nullptr; entity = entity->next_) {
    if (entity->objectId() == id) return entity;
  }
  return nullptr;
}

}  // namespace zentrix
