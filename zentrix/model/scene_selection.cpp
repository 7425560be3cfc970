#include "zentrix/model/scene_selection.h"

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/memory.h"
#include "hoxa/selection_set.h"
#include "platform/window.h"
#include "zentrix/host/display_mode_commands.h"
#include "zentrix/host/module_state.h"
#include "zentrix/host/overlay_requests.h"
#include "zentrix/host/type_into_host.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

// The host reads this at its next prompt; the function hands back the scene
// set, so the selection starts with the entities shown.
constexpr const char* kPreselectionExpression = "(qx3dsset) ";

// Names the host would not add to the scene set yet, in order of arrival.
struct PendingName {
  hds_name name;
  PendingName* next;
};

PendingName* pendingHead = nullptr;
PendingName* pendingTail = nullptr;

void queuePending(const hds_name name) {
  auto* node = static_cast<PendingName*>(hoxa_calloc(1, sizeof(PendingName)));
  if (node == nullptr) return;
  node->name[0] = name[0];
  node->name[1] = name[1];
  if (pendingTail != nullptr) {
    pendingTail->next = node;
  } else {
    pendingHead = node;
  }
  pendingTail = node;
}

void makeEmptySet(hds_name set) { hds_ssadd(nullptr, nullptr, set); }

void assign(hds_name target, const hds_name source) {
  target[0] = source[0];
  target[1] = source[1];
}

bool sameSet(const hds_name a, const hds_name b) { return a[0] == b[0] && a[1] == b[1]; }

void flushPending() {
  SceneSelection& sets = sceneSelection();
  while (PendingName* node = pendingHead) {
    hds_ssadd(node->name, sets.current, sets.current);
    pendingHead = node->next;
    hoxa_free(node);
  }
  pendingTail = nullptr;
}

long lengthOf(const hds_name set) {
  long length = 0;
  return hds_sslength(set, &length) == RTNORM ? length : 0;
}

// Makes the new selection current and works out what it added and removed.
void takeNewSelection(const hds_name selected) {
  SceneSelection& sets = sceneSelection();
  if (!selectionSetExists(sets.current)) {
    assign(sets.current, selected);
    assign(sets.added, selected);
    return;
  }
  if (selectionSetExists(sets.removed)) hds_ssfree(sets.removed);
  assign(sets.removed, sets.current);
  assign(sets.current, selected);
  if (selectionSetExists(sets.added) && !sameSet(sets.added, sets.removed)) hds_ssfree(sets.added);
  makeEmptySet(sets.added);
  const long count = lengthOf(selected);
  for (long i = 0; i < count; ++i) {
    hds_name entity;
    if (hds_ssname(selected, i, entity) != RTNORM) continue;
    if (hds_ssmemb(entity, sets.removed) == RTNORM) {
      hds_ssdel(entity, sets.removed);
    } else {
      hds_ssadd(entity, sets.added, sets.added);
    }
  }
}

template <typename Apply>
bool forEachIdentifierOf(const hds_name set, Apply apply) {
  const long count = lengthOf(set);
  for (long i = 0; i < count; ++i) {
    hds_name entity;
    if (hds_ssname(set, i, entity) != RTNORM) continue;
    HxDbObjectId id;
    const Hoxa::ErrorStatus status = hxdbGetObjectId(id, entity);
    if (status != Hoxa::eOk) {
      hds_printf("\nhxdbGetObjectId failed");
      hds_printf("\nen==(%lx,%lx), retStat==%d\n", entity[0], entity[1], static_cast<int>(status));
      return false;
    }
    apply(id);
  }
  return true;
}

// While the user selects, the host's own picture shows. The host repaints
// its window either way; shown again, the overlay has to paint after it, or
// the host's wireframe would stay in view until something else asks.
void showOverlay(bool visible) {
  setOverlayVisible(visible);
  if (const HWND host = hostDrawingWindow()) InvalidateRect(host, nullptr, TRUE);
  if (visible) invalidateOverlay();
}

}  // namespace

SceneSelection& sceneSelection() {
  static SceneSelection sets;
  return sets;
}

bool selectionSetExists(const hds_name set) {
  long length = 0;
  return hds_sslength(set, &length) == RTNORM;
}

void addToSceneSet(HxDbObjectId id) {
  hds_name name;
  if (hxdbGetHdsName(name, id) != Hoxa::eOk) return;
  SceneSelection& sets = sceneSelection();
  if (!selectionSetExists(sets.current)) makeEmptySet(sets.current);
  if (hds_ssadd(name, sets.current, sets.current) != RTNORM) queuePending(name);
}

int selectScene() {
  flushPending();
  SceneSelection& sets = sceneSelection();
  if (lengthOf(sets.current) > 0) typeIntoHost(kPreselectionExpression);
  hds_name selected{0, 0};
  const int status = hds_ssget(nullptr, nullptr, nullptr, nullptr, selected);
  if (status == RTNORM) takeNewSelection(selected);
  return status;
}

bool applySceneSelection(bool buildNow) {
  SceneSelection& sets = sceneSelection();
  DisplayScene& scene = displayScene();
  if (selectionSetExists(sets.added) &&
      !forEachIdentifierOf(sets.added, [&](HxDbObjectId id) {
        // Past the break key every entity still joins the scene, its list
        // left to be recorded when it is next drawn.
        scene.addEntityById(id, buildNow && hds_usrbrk() == 0);
      })) {
    return false;
  }
  if (selectionSetExists(sets.removed) &&
      !forEachIdentifierOf(sets.removed, [](HxDbObjectId id) { removeFromScene(id); })) {
    return false;
  }
  return true;
}

void removeFromScene(HxDbObjectId id) {
  DisplayEntityList& entities = displayScene().entities();
  // Never inside a walk of the scene, which the removal would disturb.
  const ListWalk walk(entities);
  DisplayEntity* entity = entities.find(id);
  if (entity != nullptr && entity->detachReactor()) entities.remove(entity);
}

void zxSelect() {
  if (!checkModelViewport() || !checkNotPerspective()) return;
  const bool overlayShown = viewState().overlayActive != 0;
  if (overlayShown) showOverlay(false);
  if (selectScene() == RTNORM) {
    // The new entities are built at once, for the view the host shows now.
    readViewFromHost();
    applySceneSelection(true);
  }
  if (overlayShown) showOverlay(true);
}

void sceneSetFunction() {
  const SceneSelection& sets = sceneSelection();
  if (selectionSetExists(sets.current)) hds_retname(sets.current, RTPICKS);
}

void freeSelectionSets() {
  SceneSelection& sets = sceneSelection();
  for (long* set : {sets.current, sets.added, sets.removed}) {
    if (selectionSetExists(set)) hds_ssfree(set);
    set[0] = set[1] = 0;
  }
  while (PendingName* node = pendingHead) {
    pendingHead = node->next;
    hoxa_free(node);
  }
  pendingTail = nullptr;
}

}  // namespace zentrix
