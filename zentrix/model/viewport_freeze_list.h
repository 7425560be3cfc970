#pragma once
// The layers frozen in the floating viewport that was current at the last
// refresh. The host keeps them, by name, in the viewport's extended data.
#include "hoxa/db_array.h"
#include "hoxa/db_object_id.h"

class HxDbLayerTable;
struct resbuf;

namespace zentrix {

// The application whose extended data on a viewport names its frozen layers,
// one 1003 record per layer.
inline constexpr const char* kViewportFreezeApplication = "HOXA";
inline constexpr int kFrozenLayerRecordType = 1003;

class ViewportFreezeList {
 public:
  ViewportFreezeList() = default;
  ~ViewportFreezeList();
  ViewportFreezeList(const ViewportFreezeList&) = delete;
  ViewportFreezeList& operator=(const ViewportFreezeList&) = delete;

  // Re-reads the list from the paper-space viewport whose number is CVPORT.
  // When that viewport, or anything on the way to it, cannot be opened, the
  // list stays as it was.
  void refreshViewportFreeze();
  // False only for a layer the list names.
  bool isThawedInViewport(HxDbObjectId layerId) const;
  void release();

  // Null until a viewport froze a layer that exists.
  const HxDbObjectIdArray* frozenLayers() const { return frozenLayers_; }

 private:
  void readFrozenLayers(const resbuf* extendedData, const HxDbLayerTable& layers);

  HxDbObjectIdArray* frozenLayers_ = nullptr;
};

}  // namespace zentrix
