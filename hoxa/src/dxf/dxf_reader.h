#pragma once
// Reads a whole drawing from DXF text: sections in any order, then the checks
// that need the whole drawing (spaces, block references, viewport layers).
#include <string>
#include <string_view>

#include "dxf/dxf_diagnostics.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

// Throws FatalError when the text cannot be read on; drawing then holds what
// was read before. A text that ends before EOF is such an error unless
// limits.recoverTruncated asks for what was read: then truncation says
// where the text ends ("line N: ...") and the drawing is finished as usual.
void readDrawing(std::string_view text, const ReadLimits& limits, Diagnostics& diagnostics,
                 Drawing& drawing, std::string& truncation);

}  // namespace hoxa::dxf
