/*
 * Keeps the pointers to the two scene lists, which it never deletes, and marks a list as walked
 * for the lifetime of a ListWalk.
 */
#include "zentrix/window/scene_walk.h"

#include "zentrix/debug_check.h"

namespace zentrix {
namespace {

SceneEntityList* topLevelEntities = nullptr;
SceneEntityList* sharedBlockDefinitions = nullptr;

}  // namespace

void setSceneLists(SceneEntityList* scene, SceneEntityList* blockDefinitions) {
  topLevelEntities = scene;
  sharedBlockDefinitions = blockDefinitions;
}

ListWalk::ListWalk(SceneEntityList& list) : list_(list) {
  ZX_DEBUG_CHECK(!list_.walked_, "a list was walked inside a walk of the same list");
  // Set after the check, so the check sees only an outer walk's mark.
  list_.walked_ = true;
  list_.rewind();
}

// Runs on every way out of the scope, early returns included.
ListWalk::~ListWalk() { list_.walked_ = false; }

SceneEntityList* sceneList() { return topLevelEntities; }
SceneEntityList* blockDefinitionList() { return sharedBlockDefinitions; }

}  // namespace zentrix
