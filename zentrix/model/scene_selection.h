#pragma once
// The entities the overlay shows, kept as a host selection set: the command
// that lets the user choose them and the host function that hands them back.
namespace zentrix {

// The zxSelect command.
void zxSelect();
// The host-callable function "qx3dSSet": answers the scene's selection set.
void sceneSetFunction();
// Frees the selection sets the module holds, at unload.
void freeSelectionSets();

}  // namespace zentrix
