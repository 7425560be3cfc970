#pragma once
// Reading the host's system variables by kind. A failed read is an answer of
// its own: callers keep what they had.
#include <optional>

#include "hoxa/geometry.h"

namespace zentrix {

// 16- or 32-bit integer variables.
std::optional<int> readIntegerVariable(const char* name);
std::optional<double> readRealVariable(const char* name);
// 2-D points come back with z = 0.
std::optional<HxGePoint3d> readPointVariable(const char* name);

}  // namespace zentrix
