#pragma once
// The module's single layer state cache and viewport freeze list. They live
// from module load to unload; before and after, both accessors answer null.
namespace zentrix {

class LayerStateCache;
class ViewportFreezeList;

void createModuleLayerCache();
void releaseModuleLayerCache();

LayerStateCache* moduleLayerCache();
ViewportFreezeList* moduleViewportFreezeList();

}  // namespace zentrix
