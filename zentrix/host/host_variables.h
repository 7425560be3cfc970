#pragma once
// Reading and writing the host's system variables by kind. A failed read is
// an answer of its own: callers keep what they had.
#include <cstdint>
#include <optional>

#include "hoxa/geometry.h"

namespace zentrix {

// 16- or 32-bit integer variables; nothing when the host cannot read the
// variable now or it holds another kind of value.
std::optional<int> readIntegerVariable(const char* name);
std::optional<double> readRealVariable(const char* name);
// 2-D points come back with z = 0.
std::optional<HxGePoint3d> readPointVariable(const char* name);

// Sets a 16-bit integer variable; false when the host refuses the value.
bool writeIntegerVariable(const char* name, std::int16_t value);

}  // namespace zentrix
