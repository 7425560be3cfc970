#pragma once
// The entities the overlay shows, kept as a host selection set (the scene
// set), the command that lets the user choose them with the host's own
// selection, and the host function that hands the set back. Every path that
// admits an entity into the scene also adds it to the scene set.
#include "hoxa/db_object_id.h"
#include "hoxa/hds.h"

namespace zentrix {

// The three host sets the module keeps: current is the scene set; added and
// removed describe the last selection against the one before.
struct SceneSelection {
  hds_name current{0, 0};
  hds_name added{0, 0};
  hds_name removed{0, 0};
};

SceneSelection& sceneSelection();
// A set exists while the host can tell its length.
bool selectionSetExists(const hds_name set);

// Adds the entity to the scene set, making the set when there is none. A
// name the host refuses now waits for the next selection prompt.
void addToSceneSet(HxDbObjectId id);
// Asks the user for the entities to show, starting from those shown. On
// RTNORM the new set is current, and added and removed say what changed.
int selectScene();
// Admits the added entities and takes the removed ones out of the scene.
// False when an entity of either set has no identifier: the rest of that
// selection is then left unapplied.
bool applySceneSelection(bool buildNow);
// The first display entity of the identifier leaves the scene, unless its
// reactor cannot be taken off.
void removeFromScene(HxDbObjectId id);

// The zxSelect command; also run when a display command finds nothing shown.
void zxSelect();
// The host-callable function "qx3dSSet": answers the scene set.
void sceneSetFunction();
// Frees the selection sets the module holds and forgets the names waiting
// for them: at unload, and when the drawing they name goes.
void freeSelectionSets();

}  // namespace zentrix
