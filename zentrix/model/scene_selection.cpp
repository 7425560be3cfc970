#include "zentrix/model/scene_selection.h"

namespace zentrix {

// Selection is not there yet: the command does nothing, the function leaves
// the void result it was given and there are no sets to free.
void zxSelect() {}

void sceneSetFunction() {}

void freeSelectionSets() {}

}  // namespace zentrix
