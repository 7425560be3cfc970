#pragma once
// The header variables a drawing file carries: every system variable kept in
// the drawing, and the few that only the DXF importer brings along.
#include <string>
#include <vector>

namespace hoxa::files {

std::vector<std::string> drawingHeaderVariableNames();

}  // namespace hoxa::files
