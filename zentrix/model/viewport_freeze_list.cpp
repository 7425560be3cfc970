/*
 * Finds the layers frozen in the current floating viewport and keeps their ids in an array in host
 * memory, so a later query needs no open object. A refresh goes from the drawing's block table
 * through paper space to the viewport whose number equals CVPORT, then turns the layer names in
 * its extended data into ids. The answers hold for that moment only, so refresh again once the
 * viewport or its frozen layers change.
 */
#include "zentrix/model/viewport_freeze_list.h"

#include <cstring>
#include <optional>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/hds.h"
#include "zentrix/host/host_memory.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/model/paper_viewport.h"

namespace zentrix {

ViewportFreezeList::~ViewportFreezeList() { release(); }

void ViewportFreezeList::release() {
  deleteFromHostMemory(frozenLayers_);
  frozenLayers_ = nullptr;
}

bool ViewportFreezeList::isThawedInViewport(HxDbObjectId layerId) const {
  return frozenLayers_ == nullptr || !frozenLayers_->contains(layerId);
}

// The old list goes first, so extended data without a usable name ends in a null list, with every
// layer thawed. With the names A, GONE and B, where GONE is no layer, the list holds the ids of A
// and B.
void ViewportFreezeList::readFrozenLayers(const resbuf* extendedData, const HxDbLayerTable& layers) {
  release();
  for (const resbuf* record = extendedData; record != nullptr; record = record->next) {
    if (record->type != kFrozenLayerRecordType || record->value.text == nullptr) continue;
    HxDbObjectId layerId;
    // A name that is no longer a layer is left out.
    if (layers.getAt(record->value.text, layerId, false) != Hoxa::eOk) continue;
    if (frozenLayers_ == nullptr) {
      frozenLayers_ = newInHostMemory<HxDbObjectIdArray>(0, 8);
      if (frozenLayers_ == nullptr) return;
    }
    frozenLayers_->append(layerId);
  }
}

void ViewportFreezeList::refreshViewportFreeze() {
  HxDbDatabase* drawing = hxdbCurDwg();
  if (drawing == nullptr) return;
  HxDbBlockTable* blocks = nullptr;
  if (drawing->getBlockTable(blocks, HxDb::kForRead) != Hoxa::eOk) return;
  HxDbBlockTableRecord* paperSpace = nullptr;
  const Hoxa::ErrorStatus found = blocks->getAt(HXDB_PAPER_SPACE, paperSpace, HxDb::kForRead);
  // Closed before the result is tested, so neither outcome leaves the table open.
  blocks->close();
  if (found != Hoxa::eOk) return;
  HxDbBlockTableRecordIterator* entities = nullptr;
  if (paperSpace->newIterator(entities, true, true) != Hoxa::eOk) {
    paperSpace->close();
    return;
  }
  const std::optional<int> currentViewport = readIntegerVariable("CVPORT");
  // Without a CVPORT value the loop body never runs and the old list stays.
  for (; currentViewport && !entities->done(); entities->step(true, true)) {
    HxDbEntity* entity = nullptr;
    if (entities->getEntity(entity, HxDb::kForRead, false) != Hoxa::eOk) continue;
    const bool isCurrentViewport = paperViewportNumber(entity) == *currentViewport;
    if (isCurrentViewport) {
      HxDbLayerTable* layers = nullptr;
      if (drawing->getLayerTable(layers, HxDb::kForRead) == Hoxa::eOk) {
        resbuf* extendedData = entity->xData(kViewportFreezeApplication);
        readFrozenLayers(extendedData, *layers);
        layers->close();
        // The list holds ids, not pointers into this chain, so the chain can be released here.
        hds_relrb(extendedData);
      }
    }
    entity->close();
    if (isCurrentViewport) break;
  }
  delete entities;
  paperSpace->close();
}

}  // namespace zentrix
