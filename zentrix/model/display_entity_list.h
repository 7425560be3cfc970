#pragma once
// A doubly linked list of display entities that owns them, with one
// iteration cursor. Removing an element deletes it; a walk must not start
// inside another walk of the same list. A list made to find its entities by
// identifier keeps an index of them (the scene's lists: a selection that
// drops many entities, and every block reference, look them up).
#include <cstddef>

#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_entity_index.h"
#include "zentrix/window/scene_walk.h"

namespace zentrix {

class DisplayEntityList : public SceneEntityList {
 public:
  enum class Lookup { walk, indexed };
  explicit DisplayEntityList(Lookup lookup = Lookup::walk) : indexed_(lookup == Lookup::indexed) {}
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
  // Gives an element its new identifier and files it under that one, among
  // the others of it in list order. DisplayEntity::setObjectId calls it.
  void identifierChanges(DisplayEntity& entity, HxDbObjectId id);

  // Calls visit on every element without the cursor; visit must not remove.
  template <typename Visit>
  void forEach(Visit visit) const {
    for (DisplayEntity* entity = head_; entity != nullptr; entity = entity->next_) visit(*entity);
  }

  DisplayEntity* head() const { return head_; }
  DisplayEntity* tail() const { return tail_; }
  bool empty() const { return head_ == nullptr; }

 private:
  // The index: each identifier's first element, the others linked behind
  // it in list order. When storage for it is refused the list is walked
  // instead, until it has grown to twice its length then and the index is
  // made again.
  bool indexUsable() const { return indexed_ && !indexLost_; }
  void fileInIndex(DisplayEntity* entity);
  void takeFromIndex(DisplayEntity* entity);
  void loseIndex();
  void rebuildIndex();

  DisplayEntity* head_ = nullptr;
  DisplayEntity* tail_ = nullptr;
  DisplayEntity* cursor_ = nullptr;
  bool indexed_ = false;
  bool indexLost_ = false;
  std::size_t length_ = 0;
  std::size_t rebuildAtLength_ = 0;
  DisplayEntityIndex index_;
};

}  // namespace zentrix
