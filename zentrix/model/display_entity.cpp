/*
 * Carries a display entity from its host entity to the frame. draw asks prepareDraw first, which
 * rebuilds the current mode's list if it is dirty and rebuilding is allowed, tests visibility and
 * layer, and issues the colour; only then is the recorded geometry submitted. Reactors are
 * attached and detached here as well, on entities or on block table records, and the identifier
 * kept by the display is what later opens the host object again.
 */
#include "zentrix/model/display_entity.h"

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/memory.h"
#include "zentrix/host/host_memory.h"
#include "zentrix/host/open_object.h"
#include "zentrix/model/color_resolution.h"
#include "zentrix/model/display_entity_list.h"
#include "zentrix/model/display_entity_reactor.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/list_recording.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/view/view_state.h"
#include "zentrix/tess/geometry_record.h"
#include "zentrix/window/frame_batch.h"
#include "zentrix/window/frame_drawing.h"

namespace zentrix {

DisplayEntity::~DisplayEntity() {
  deleteLists();
  delete reactor_;
}

// Every mode ends without a list and dirty, so the next permitted draw in a mode records it
// afresh.
void DisplayEntity::deleteLists() {
  for (int mode = 0; mode < kRenderModeCount; ++mode) {
    retireGeometryRecord(geometry_[mode]);
    geometry_[mode] = nullptr;
    dirty_[mode] = 1;
  }
}

std::uint32_t DisplayEntity::listName(RenderMode mode) const {
  return geometry_[mode] != nullptr ? geometry_[mode]->id() : 0;
}

void DisplayEntity::markAllDirty() {
  for (std::int32_t& flag : dirty_) flag = 1;
}

void DisplayEntity::takeLayerAndColor(const HxDbEntity& entity) {
  const LayerStateCache* layers = moduleLayerCache();
  const HxDbObjectId entityLayer = entity.layerId();
  if (layers != nullptr && layers->contains(entityLayer)) {
    layerId_ = entityLayer;
  } else if (const HostText name{entity.layer()}) {
    HxDbObjectId found;
    // When neither the identifier nor the name is known to the cache, the previous layer stays in
    // place.
    if (layers != nullptr && layers->layerIdByName(name.get(), found)) layerId_ = found;
  }
  colorIndex_ = static_cast<std::int16_t>(entity.colorIndex());
  extents_.clear();
}

HxDbEntity* DisplayEntity::openForBuild(HxDbEntity* given, bool& opened) {
  opened = false;
  HxDbEntity* entity = given;
  if (entity == nullptr) {
    const Hoxa::ErrorStatus status = hxdbOpenHxDbEntity(entity, objectId_, HxDb::kForRead);
    if (status == Hoxa::eWasErased) setGone(true);
    if (status != Hoxa::eOk) return nullptr;
    opened = true;
  }
  takeLayerAndColor(*entity);
  return entity;
}

bool DisplayEntity::prepareDraw() {
  ViewState& state = viewState();
  if (state.suspended()) return false;
  const RenderMode mode = state.mode;
  // Only the current mode is rebuilt: after markAllDirty, a draw in kRender leaves the flags of
  // the other two modes set until they are drawn themselves.
  if (dirty_[mode] != 0 && rebuildAllowed_ != 0) {
    HxDbEntity* entity = nullptr;
    if (hxdbOpenHxDbEntity(entity, objectId_, HxDb::kForRead) != Hoxa::eOk) return false;
    // A paint arriving while the list is recorded must not call it.
    state.suspend();
    // Held at 0 during the build, so that a nested draw of this entity cannot start a second one.
    rebuildAllowed_ = 0;
    build(entity);
    entity->close();
    rebuildAllowed_ = 1;
    state.resume();
  }
  if (visible_ == 0) return false;
  const LayerStateCache* layers = moduleLayerCache();
  // Looked up at each draw, so a layer's new colour or visibility shows without a rebuild. A layer
  // the cache does not know hides nothing, and the last issued colour stays.
  if (const LayerState* layer = layers != nullptr ? layers->lookup(layerId_) : nullptr) {
    if (layer->shown == 0) return false;
    resolveColor(colorIndex_, *layer, hasFaces_ != 0);
  }
  return true;
}

void DisplayEntity::draw() {
  if (!prepareDraw()) return;
  const RenderMode mode = viewState().mode;
  FrameLighting lighting = FrameLighting::kUnchanged;
  // Only render mode touches lighting; in other modes the geometry is submitted with lighting
  // marked unchanged.
  if (mode == kRender) {
    setLighting(hasFaces_ != 0);
    lighting = hasFaces_ != 0 ? FrameLighting::kOn : FrameLighting::kOff;
  }
  if (const GeometryRecord* record = geometry_[mode]) submitGeometry(*record, lastIssuedColor().data(), lighting);
}

void DisplayEntity::setObjectId(HxDbObjectId id) {
  if (id == objectId_) return;
  // The list finds entities by identifier, so it has to make the change itself; a direct
  // assignment would leave this one filed under its old identifier.
  if (indexedIn_ != nullptr) {
    indexedIn_->identifierChanges(*this, id);
  } else {
    objectId_ = id;
  }
}

bool DisplayEntity::attachReactor(HxDbEntity* entity) {
  setObjectId(entity->objectId());
  layerId_ = entity->layerId();
  colorIndex_ = static_cast<std::int16_t>(entity->colorIndex());
  auto* created = new DisplayEntityReactor(*this);
  if (created == nullptr) return false;
  // The entity's reactor list may be refused room: the old reactor stays.
  try {
    entity->addReactor(created);
  } catch (...) {
    delete created;
    throw;
  }
  delete reactor_;
  reactor_ = created;
  return true;
}

void DisplayEntity::detachReactorFrom(HxDbEntity* entity) noexcept {
  if (reactor_ == nullptr) return;
  entity->removeReactor(reactor_);
  delete reactor_;
  reactor_ = nullptr;
}

bool DisplayEntity::attachToBlockRecord(HxDbObjectId recordId) {
  // Taken before the record is opened, so the new identifier stays even when false is returned.
  setObjectId(recordId);
  auto* created = new DisplayEntityReactor(*this);
  if (created == nullptr) return false;
  HxDbObject* object = nullptr;
  if (hxdbOpenHxDbObject(object, recordId, HxDb::kForNotify) != Hoxa::eOk) {
    delete created;
    return false;
  }
  // From here every way out closes the record, the rethrow below included.
  const ClosedOnExit closeObject(object);
  const bool isRecord = HxDbBlockTableRecord::cast(object) != nullptr;
  if (!isRecord) {
    delete created;
    return false;
  }
  // As in attachReactor: the old reactor stays when the record's list is
  // refused room.
  try {
    object->addReactor(created);
  } catch (...) {
    delete created;
    throw;
  }
  delete reactor_;
  reactor_ = created;
  return true;
}

bool DisplayEntity::detachReactor() {
  if (reactor_ == nullptr) return true;
  // Opened as any object: a block definition's reactor sits on its record.
  HxDbObject* object = nullptr;
  if (hxdbOpenHxDbObject(object, objectId_, HxDb::kForNotify, true) != Hoxa::eOk) return false;
  // The reactor comes off the object before it is deleted, so that the object keeps no pointer to
  // freed memory.
  object->removeReactor(reactor_);
  delete reactor_;
  reactor_ = nullptr;
  object->close();
  return true;
}

void GeometryDisplay::build(HxDbEntity* given) {
  HxDbEntity* entity = given;
  if (entity == nullptr) {
    const Hoxa::ErrorStatus status = hxdbOpenHxDbEntity(entity, objectId(), HxDb::kForRead);
    if (status == Hoxa::eWasErased) setGone(true);
    if (status != Hoxa::eOk) return;
  }
  takeLayerAndColor(*entity);
  if (!isOfHostKind(*entity)) {
    // The entity is handed over still open, and nothing is recorded here. Afterwards only the
    // local pointers are used, not this display.
    redispatch(*this, entity);
  } else if (ListRecording recording(*this, viewState().mode); recording.isOpen()) {
    // Tested with the recording already open, so an erased or invisible entity gets an empty list
    // in place of its earlier picture.
    if (entity->isErased() || entity->visibility() == HxDb::kInvisible) {
      setVisible(false);
    } else {
      HxDbExtents bounds;
      if (entity->getGeomExtents(bounds) == Hoxa::eOk) setExtents(bounds);
      tessellate(*entity);
      // Other modes leave the flag alone, so it keeps describing the last list recorded for render
      // mode.
      if (recording.mode() == kRender) setHasFaces(facesAfterTessellation(*entity, recording.surfacesEmitted()));
      setVisible(true);
    }
  }
  // Without a list name nothing is recorded: the list stays dirty and the
  // next pass tries again.
  if (given == nullptr) entity->close();
}

bool GeometryDisplay::facesAfterTessellation(const HxDbEntity&, bool surfacesEmitted) const {
  return surfacesEmitted;
}

}  // namespace zentrix
