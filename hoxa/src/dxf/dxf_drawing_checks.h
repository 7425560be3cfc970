#pragma once
// Checks and completions that need the whole drawing read.
#include <map>
#include <string>
#include <vector>

#include "dxf/dxf_diagnostics.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

// Sorts the ENTITIES section into model and paper space: by the owning
// block record when the file names one, else by group 67.
void assignSpaces(Drawing& drawing, std::vector<Entity> entities);

// Keeps the first of blocks with the same name; drops INSERTs of blocks that
// do not exist or of layouts; forgets DIMENSION blocks that do not exist;
// breaks block cycles (A inserts B inserts A) by dropping the reference that
// closes them; names the frozen layers of viewports given by handle.
void checkDrawing(Drawing& drawing, Diagnostics& diagnostics);

// One warning per kind kept without interpretation.
void reportUnsupported(const std::map<std::string, std::pair<std::size_t, std::size_t>>& kinds,
                       Diagnostics& diagnostics);

}  // namespace hoxa::dxf
