#pragma once
// A doubly linked list of display entities that owns them, with one
// iteration cursor. Removing an element deletes it; a walk must not start
// inside another walk of the same list.
#include "zentrix/model/display_entity.h"
#include "zentrix/window/scene_walk.h"

namespace zentrix {


class DisplayEntityList : public SceneEntityList {
 public:
  DisplayEntityList() = default;
  ~DisplayEntityList() override { clear(); }
  DisplayEntityList(const DisplayEntityList&) = delete;
  DisplayEntityList& operator=(const DisplayEntityList&) = delete;

  void append(DisplayEntity* entity);
  // Unlinks the element, moving head, tail or cursor off it, and deletes it.
  void remove(DisplayEntity* entity);
  void rewind() override { cursor_ = head_; }
  DisplayEntity* next() override;
  void remove(SceneEntity* entity) override;
  // Deletes every element, from the head on.
  void clear();
  void deleteListsOfAll();
  // True when no element is both still there and visible.
  bool nothingVisible() const;
  // The first element of the identifier, or null. Leaves the cursor alone,
  // so it may run while a walk of the same list is under way.
  DisplayEntity* find(HxDbObjectId id) const;

  // Calls visit on every element without the cursor; visit must not remove.
  template <typename Visit>
  void forEach(Visit visit) const {
    for (DisplayEntity* entity = head_; entity != nullptr; entity = entity->next_) visit(*entity);
  }

  DisplayEntity* head() const { return head_; }
  DisplayEntity* tail() const { return tail_; }
  bool empty() const { return head_ == nullptr; }

 private:
  DisplayEntity* head_ = nullptr;
  DisplayEntity* tail_ = nullptr;
  DisplayEntity* cursor_ = nullptr;
};

}  // namespace zentrix
