#pragma once
// Reads a whole drawing from DXF text: sections in any order, then the checks
// that need the whole drawing (spaces, block references, viewport layers).
#include <string_view>

#include "dxf/dxf_diagnostics.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

// Throws FatalError when the text cannot be read on; drawing then holds what
// was read before.
void readDrawing(std::string_view text, const ReadLimits& limits, Diagnostics& diagnostics,
                 Drawing& drawing);

}  // namespace hoxa::dxf
