#include "zentrix/model/display_scene.h"

#include <optional>
#include <utility>

#include "hoxa/db_attributes.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_extents.h"
#include "zentrix/host/module_state.h"
#include "zentrix/host/open_object.h"
#include "zentrix/model/block_displays.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/entity_dispatch.h"
#include "zentrix/tess/display_origin.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

// Deletes every element, taking its reactor off the host entity first; an
// entity that can no longer be opened keeps no reactor of ours anyway.
void detachAndClear(DisplayEntityList& list) {
  while (DisplayEntity* entity = list.head()) {
    entity->detachFromHost();
    list.remove(entity);
  }
}

bool samePoint(const HxGePoint3d& a, const HxGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void changeDisplayOrigin(const HxGePoint3d& origin) {
  if (samePoint(origin, displayOrigin())) return;
  setDisplayOrigin(origin);
  viewState().projectionDirty = 1;
}

// The display origin follows the drawing the first entity of an empty scene
// belongs to: its extents as the drawing records them, else (a drawing whose
// extents were never measured) the entity's own. Recorded extents may be
// stale; one that leaves the entity out is widened to take it in, so that
// the origin never lands far from what is shown.
void placeDisplayOrigin(const HxDbEntity& entity) {
  HxDbExtents own;
  const bool measured = entity.getGeomExtents(own) == Hoxa::eOk && !own.isEmpty();
  std::optional<HxGePoint3d> origin;
  if (const HxDbDatabase* drawing = entity.database()) {
    HxDbExtents recorded(drawing->extmin(), drawing->extmax());
    if (displayOriginFor(recorded.minPoint(), recorded.maxPoint())) {
      if (measured) recorded.addExt(own);
      origin = displayOriginFor(recorded.minPoint(), recorded.maxPoint());
    }
  }
  if (!origin && measured) origin = displayOriginFor(own.minPoint(), own.maxPoint());
  changeDisplayOrigin(origin.value_or(HxGePoint3d(0.0, 0.0, 0.0)));
}

// A display made for an entity is the scene's once it is in a list; storage
// refused before that takes it off the (open) host entity again and deletes it.
class PendingDisplay {
 public:
  PendingDisplay(DisplayEntity* display, HxDbEntity* entity) : display_(display), entity_(entity) {}
  ~PendingDisplay() {
    if (display_ == nullptr) return;
    display_->detachReactorFrom(entity_);
    delete display_;
  }
  PendingDisplay(const PendingDisplay&) = delete;
  PendingDisplay& operator=(const PendingDisplay&) = delete;
  bool empty() const { return display_ == nullptr; }
  DisplayEntity* operator->() const { return display_; }
  DisplayEntity* handOver() { return std::exchange(display_, nullptr); }

 private:
  DisplayEntity* display_;
  HxDbEntity* entity_;
};

void markDirty(DisplayEntityList& list) {
  const ListWalk walk(list);
  while (DisplayEntity* entity = list.next()) entity->markAllDirty();
}

}  // namespace

DisplayScene::DisplayScene() { setSceneLists(&entities_, &blockDefinitions_); }

DisplayScene::~DisplayScene() { setSceneLists(nullptr, nullptr); }

DisplayEntity* DisplayScene::addEntityById(HxDbObjectId id, bool buildNow) {
  HxDbEntity* entity = nullptr;
  if (hxdbOpenHxDbEntity(entity, id, HxDb::kForRead) != Hoxa::eOk) return nullptr;
  {
    const ClosedOnExit closeEntity(entity);
    if (entity->ownerId() != modelSpaceBlockId()) return nullptr;
    // No list depends on the origin yet.
    if (entities_.empty()) placeDisplayOrigin(*entity);
    PendingDisplay made(dispatchEntity(*entity, DispatchPath::byIdentifier, identifierDepth_).display, entity);
    if (made.empty()) return nullptr;
    made->attachReactor(entity);
    DisplayEntity* display = made.handOver();
    entities_.append(display);
    if (buildNow) display->build(entity);
    display->setRebuildAllowed(true);
    return display;
  }
}

DisplayEntity* DisplayScene::addOpenEntity(HxDbEntity* entity, bool buildNow) {
  if (entities_.empty()) placeDisplayOrigin(*entity);
  const DispatchResult result = dispatchEntity(*entity, DispatchPath::openEntity, openEntityDepth_);
  if (result.display == nullptr) return nullptr;
  PendingDisplay made(result.display, entity);
  made->attachReactor(entity);
  entities_.append(made.handOver());
  if (buildNow && !result.lazy) result.display->build(entity);
  return result.display;
}

DisplayEntity* DisplayScene::addBlockChild(BlockDefinitionDisplay& definition, HxDbEntity* entity) {
  // A block's attribute definitions only say what its references ask for;
  // the references show their own attributes. Constant ones are drawn.
  if (const HxDbAttributeDefinition* asked = HxDbAttributeDefinition::cast(entity)) {
    if (!asked->isConstant()) return nullptr;
  }
  const DispatchResult result = dispatchEntity(*entity, DispatchPath::blockChild, blockChildDepth_);
  if (result.display == nullptr) return nullptr;
  PendingDisplay made(result.display, entity);
  made->attachReactor(entity);
  if (!result.lazy) made->build(entity);
  made->setRebuildAllowed(true);
  if (dynamic_cast<BlockReferenceDisplay*>(result.display) != nullptr) {
    definition.nestedReferences().append(made.handOver());
  } else {
    definition.children().append(made.handOver());
  }
  return result.display;
}

DisplayEntity* DisplayScene::makeAttached(HxDbEntity* entity) {
  const DispatchResult result = dispatchEntity(*entity, DispatchPath::blockChild, blockChildDepth_);
  if (result.display == nullptr) return nullptr;
  PendingDisplay made(result.display, entity);
  made->attachReactor(entity);
  made->build(entity);
  made->setRebuildAllowed(true);
  return made.handOver();
}

void DisplayScene::markAllDirty() {
  markDirty(entities_);
  markDirty(blockDefinitions_);
}

void DisplayScene::deleteAllLists() {
  entities_.deleteListsOfAll();
  blockDefinitions_.deleteListsOfAll();
}

void DisplayScene::clear() {
  detachAndClear(entities_);
  detachAndClear(blockDefinitions_);
  colorStack_.reset();
  changeDisplayOrigin(HxGePoint3d(0.0, 0.0, 0.0));
}

DisplayScene& displayScene() {
  static DisplayScene scene;
  return scene;
}

void clearScene() { displayScene().clear(); }

void resetSceneColorContext() { displayScene().colorStack().reset(); }

}  // namespace zentrix
