#pragma once
// What a frame needs to know of one layer, without opening its record.
#include <cstdint>

#include "hoxa/db_object_id.h"

namespace zentrix {

struct LayerState {
  HxDbObjectId layerId;
  std::uint16_t colorIndex = 0;
  // The name is exactly "0": entities on layers the cache does not know are
  // drawn as if they were on this one.
  std::int32_t isLayerZero = 0;
  // Neither frozen nor off, and not frozen in the current floating viewport.
  std::int32_t shown = 0;
};

}  // namespace zentrix
