#include "zentrix/model/display_scene.h"

namespace zentrix {

// The scene holds no display entities yet, so there is nothing to delete.
void clearScene() {}

void resetSceneColorContext() {}

}  // namespace zentrix
