#pragma once
// One LayerState per layer of the current drawing, so that frames never open
// layer table records. Refreshed as a whole after layer commands and viewport
// changes, record by record when the host reports a layer appended or changed.
#include "hoxa/db_array.h"
#include "hoxa/db_object_id.h"
#include "zentrix/model/layer_state.h"

class HxDbLayerTableRecord;

namespace zentrix {

class ViewportFreezeList;

class LayerStateCache {
 public:
  // Layers frozen in the current floating viewport come from freezeList.
  explicit LayerStateCache(ViewportFreezeList& freezeList);
  ~LayerStateCache();
  LayerStateCache(const LayerStateCache&) = delete;
  LayerStateCache& operator=(const LayerStateCache&) = delete;

  // False when the record array could not be made: every operation then does
  // nothing and every query finds nothing.
  bool valid() const { return records_ != nullptr; }

  // Rebuilds the records from the current drawing's layer table. A table that
  // cannot be opened or walked leaves the records as they were.
  void refresh();
  void clear();
  // For a layer record open for read; refused storage adds nothing.
  void addLayer(const HxDbLayerTableRecord* layer);
  // Refills the record of that layer, or adds one when there is none.
  void updateLayer(const HxDbLayerTableRecord* layer);

  // The record of the layer or, failing that, the record of layer "0"; null
  // when neither is known.
  const LayerState* lookup(HxDbObjectId layerId) const;
  bool contains(HxDbObjectId layerId) const;
  // Asks the current drawing's layer table, not the records; erased layers
  // do not count.
  bool layerIdByName(const char* name, HxDbObjectId& layerId) const;

  int size() const { return valid() ? records_->logicalLength() : 0; }
  // In the order the layers were added.
  const LayerState* at(int index) const;

 private:
  LayerState* find(HxDbObjectId layerId) const;
  void fill(LayerState& state, const HxDbLayerTableRecord* layer) const;

  ViewportFreezeList& freezeList_;
  HxDbVoidPtrArray* records_;
  // The record found last: a frame asks for every entity's layer, and
  // entities of one layer tend to follow each other.
  mutable LayerState* lastFound_ = nullptr;
};

}  // namespace zentrix
