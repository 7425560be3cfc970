#include "zentrix/window/scene_walk.h"

namespace zentrix {
namespace {

SceneEntityList* topLevelEntities = nullptr;
SceneEntityList* sharedBlockDefinitions = nullptr;

}  // namespace

void setSceneLists(SceneEntityList* scene, SceneEntityList* blockDefinitions) {
  topLevelEntities = scene;
  sharedBlockDefinitions = blockDefinitions;
}

SceneEntityList* sceneList() { return topLevelEntities; }
SceneEntityList* blockDefinitionList() { return sharedBlockDefinitions; }

}  // namespace zentrix
