#pragma once
// The scene as frames, rebuilds and the context's teardown walk it: the
// display entities in their lists, each holding a display list per mode. The
// display model implements both classes and hands its lists over here.
#include "zentrix/view/render_mode.h"

namespace zentrix {

class SceneEntity {
 public:
  virtual ~SceneEntity() = default;

  // The host entity no longer exists: never drawn, purged by the rebuild.
  virtual bool isGone() const = 0;
  virtual bool isDirty(RenderMode mode) const = 0;
  // Sets the colour and calls the display list of the current mode.
  virtual void draw() = 0;
  // Builds the current mode's list, opening the host entity itself.
  virtual void rebuild() = 0;
  // Takes the entity's reactor off its host object; false when the object
  // can no longer be opened.
  virtual bool detachFromHost() = 0;
  virtual void deleteLists() = 0;
};

// A list with one cursor: a walk must not start inside another walk of the
// same list (ListWalk checks it).
class SceneEntityList {
 public:
  virtual ~SceneEntityList() = default;

  virtual void rewind() = 0;
  // The entity at the cursor, advancing it; null at the end.
  virtual SceneEntity* next() = 0;
  // Unlinks the entity (moving the cursor off it) and deletes it.
  virtual void remove(SceneEntity* entity) = 0;

 private:
  friend class ListWalk;
  bool walked_ = false;
};

// One walk of a list through its cursor, for as long as the object lives: it
// rewinds the list, and a second walk of the same list begun meanwhile would
// move the first one's cursor, so debug builds stop there.
class ListWalk {
 public:
  explicit ListWalk(SceneEntityList& list);
  ~ListWalk();
  ListWalk(const ListWalk&) = delete;
  ListWalk& operator=(const ListWalk&) = delete;

 private:
  SceneEntityList& list_;
};

// The top-level entities in their drawing order, and the shared block
// definitions. Either may be null while there is no scene.
void setSceneLists(SceneEntityList* scene, SceneEntityList* blockDefinitions);
SceneEntityList* sceneList();
SceneEntityList* blockDefinitionList();

}  // namespace zentrix
