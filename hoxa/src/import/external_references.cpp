/*
 * Counts the blocks flagged as external or overlay; one with both flags counts once, and a drawing
 * without blocks gives 0.
 */
#include "import/external_references.h"

#include <algorithm>

namespace hoxa::import {

std::size_t externalReferenceBlocks(const hoxa::dxf::Drawing& drawing) {
  using hoxa::dxf::Block;
  return static_cast<std::size_t>(std::count_if(drawing.blocks.begin(), drawing.blocks.end(), [](const Block& block) {
    return (block.flags & (hoxa::dxf::kBlockExternal | hoxa::dxf::kBlockOverlay)) != 0;
  }));
}

}  // namespace hoxa::import
