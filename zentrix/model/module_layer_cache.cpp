/*
 * Holds the one layer cache and the freeze list it refers to, creating the list first because the
 * cache's constructor needs it.
 */
#include "zentrix/model/module_layer_cache.h"

#include "zentrix/host/host_memory.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/viewport_freeze_list.h"

namespace zentrix {
namespace {

ViewportFreezeList* freezeList = nullptr;
LayerStateCache* layerCache = nullptr;

}  // namespace

void createModuleLayerCache() {
  if (layerCache != nullptr) return;
  freezeList = newInHostMemory<ViewportFreezeList>();
  if (freezeList == nullptr) return;
  layerCache = newInHostMemory<LayerStateCache>(*freezeList);
}

void releaseModuleLayerCache() {
  // The cache keeps a reference to the freeze list, so it has to go before the list does.
  deleteFromHostMemory(layerCache);
  layerCache = nullptr;
  deleteFromHostMemory(freezeList);
  freezeList = nullptr;
}

LayerStateCache* moduleLayerCache() { return layerCache; }
ViewportFreezeList* moduleViewportFreezeList() { return freezeList; }

}  // namespace zentrix
