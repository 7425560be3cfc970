/*
 * Keeps the colour and visibility of layers in separately allocated records. A refresh discards
 * and refills them all, while updateLayer refills one or appends it; both take their values from
 * fill. Queries by identifier go through find, which remembers its last hit. As the array holds
 * pointers, that hit stays valid while the array grows and must be dropped only when the records
 * are freed.
 */
#include "zentrix/model/layer_state_cache.h"

#include <cstring>
#include <memory>

#include "hoxa/db_database.h"
#include "hoxa/db_layer_table.h"
#include "zentrix/host/drawing_space.h"
#include "zentrix/host/host_memory.h"
#include "zentrix/host/open_object.h"
#include "zentrix/model/viewport_freeze_list.h"

namespace zentrix {

LayerStateCache::LayerStateCache(ViewportFreezeList& freezeList)
    : freezeList_(freezeList), records_(newInHostMemory<HxDbVoidPtrArray>(0, 8)) {}

LayerStateCache::~LayerStateCache() {
  clear();
  deleteFromHostMemory(records_);
}

void LayerStateCache::clear() {
  if (!valid()) return;
  lastFound_ = nullptr;
  for (int i = 0; i < records_->logicalLength(); ++i) {
    deleteFromHostMemory(static_cast<LayerState*>((*records_)[i]));
  }
  records_->setLogicalLength(0);
}

const LayerState* LayerStateCache::at(int index) const {
  if (index < 0 || index >= size()) return nullptr;
  return static_cast<const LayerState*>((*records_)[index]);
}

LayerState* LayerStateCache::find(HxDbObjectId layerId) const {
  if (!valid()) return nullptr;
  if (lastFound_ != nullptr && lastFound_->layerId == layerId) return lastFound_;
  for (int i = 0; i < records_->logicalLength(); ++i) {
    auto* state = static_cast<LayerState*>((*records_)[i]);
    if (state->layerId == layerId) {
      lastFound_ = state;
      return state;
    }
  }
  return nullptr;
}

// The fallback record is not remembered in lastFound_, so an unknown layer costs both scans on
// each call.
const LayerState* LayerStateCache::lookup(HxDbObjectId layerId) const {
  if (const LayerState* state = find(layerId)) return state;
  for (int i = 0; i < size(); ++i) {
    if (at(i)->isLayerZero) return at(i);
  }
  return nullptr;
}

bool LayerStateCache::contains(HxDbObjectId layerId) const { return find(layerId) != nullptr; }

void LayerStateCache::fill(LayerState& state, const HxDbLayerTableRecord* layer) const {
  const char* name = nullptr;
  state.isLayerZero = layer->getName(name) == Hoxa::eOk && name != nullptr && std::strcmp(name, "0") == 0;
  state.layerId = layer->objectId();
  state.colorIndex = static_cast<std::uint16_t>(layer->color().colorIndex());
  state.shown = !layer->isFrozen() && !layer->isOff();
  // The viewport can only hide more: a layer already frozen or off is not looked up in the freeze
  // list. One that is on and not frozen still ends at 0 when a floating viewport is current and
  // the list does not report it thawed there.
  if (state.shown && floatingViewportIsCurrent() && !freezeList_.isThawedInViewport(state.layerId)) {
    state.shown = 0;
  }
}

// Appends without looking for an existing record, so a layer that may be held already has to go
// through updateLayer.
void LayerStateCache::addLayer(const HxDbLayerTableRecord* layer) {
  if (!valid() || layer == nullptr) return;
  LayerState* state = newInHostMemory<LayerState>();
  if (state == nullptr) return;
  fill(*state, layer);
  // A negative result means the array did not take the pointer, so the record must be freed here.
  if (records_->append(state) < 0) deleteFromHostMemory(state);
}

void LayerStateCache::updateLayer(const HxDbLayerTableRecord* layer) {
  if (!valid() || layer == nullptr) return;
  if (LayerState* state = find(layer->objectId())) {
    fill(*state, layer);
  } else {
    addLayer(layer);
  }
}

void LayerStateCache::refresh() {
  if (!valid()) return;
  HxDbDatabase* drawing = hxdbCurDwg();
  if (drawing == nullptr) return;
  HxDbLayerTable* layers = nullptr;
  if (drawing->getLayerTable(layers, HxDb::kForRead) != Hoxa::eOk) return;
  const ClosedOnExit closeLayers(layers);
  HxDbSymbolTableIterator* opened = nullptr;
  if (layers->newIterator(opened, true, true) != Hoxa::eOk) return;
  const std::unique_ptr<HxDbSymbolTableIterator> iterator(opened);
  // Clearing waits until both the table and its iterator are open, because the old records cannot
  // be brought back after it.
  clear();
  // fill asks the freeze list about the layers added below, so the list has to be brought up to
  // date first.
  if (floatingViewportIsCurrent()) freezeList_.refreshViewportFreeze();
  for (; !iterator->done(); iterator->step(true, true)) {
    HxDbLayerTableRecord* layer = nullptr;
    if (iterator->getRecord(layer, HxDb::kForRead, true) != Hoxa::eOk) continue;
    const ClosedOnExit closeLayer(layer);
    addLayer(layer);
  }
}

bool LayerStateCache::layerIdByName(const char* name, HxDbObjectId& layerId) const {
  if (!valid() || name == nullptr) return false;
  HxDbDatabase* drawing = hxdbCurDwg();
  if (drawing == nullptr) return false;
  HxDbLayerTable* layers = nullptr;
  if (drawing->getLayerTable(layers, HxDb::kForRead) != Hoxa::eOk) return false;
  HxDbObjectId found;
  const bool known = layers->getAt(name, found, false) == Hoxa::eOk;
  layers->close();
  // Written only on success; otherwise the caller's identifier keeps its value.
  if (known) layerId = found;
  return known;
}

}  // namespace zentrix
