#pragma once
#include <vector>

#include "hoxa/sysvar.h"

namespace hoxa::sysvar {

// The variables the registry starts with.
std::vector<HxSysVarDefinition> hostVariables();

}  // namespace hoxa::sysvar
