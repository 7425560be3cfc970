#include "files/header_variables.h"

#include <algorithm>

#include "hoxa/sysvar.h"

namespace hoxa::files {

namespace {

// Read from DXF headers and kept with the drawing without being system
// variables of this host.
const char* const kImportedOnly[] = {"INSBASE", "PDMODE", "PDSIZE", "DXFVERSION"};

}  // namespace

std::vector<std::string> drawingHeaderVariableNames() {
  std::vector<std::string> names;
  HxSysVarRegistry& registry = HxSysVarRegistry::instance();
  for (const std::string& name : registry.names()) {
    const HxSysVarDefinition* definition = registry.find(name.c_str());
    if (definition != nullptr && definition->scope == HxSysVarScope::kDatabase) names.push_back(name);
  }
  for (const char* name : kImportedOnly) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace hoxa::files
