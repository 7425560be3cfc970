#pragma once
// Blocks of a DXF drawing that stand for other drawings: external
// references and overlays, whose drawings the host does not load.
#include <cstddef>

#include "hoxa/host/dxf_import.h"

namespace hoxa::import {

std::size_t externalReferenceBlocks(const hoxa::dxf::Drawing& drawing);

}  // namespace hoxa::import
