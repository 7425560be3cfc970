#pragma once
// Reading the host's integer system variables, which the module does often
// and always in the same way: a failed read is an answer of its own.
#include <optional>

namespace zentrix {

// The value of a 16-bit (or 32-bit) integer variable, or nothing when the host
// cannot read it now or it holds another kind of value.
std::optional<int> readHostInteger(const char* name);

// A floating viewport of a paper-space layout is current: TILEMODE reads 0
// and CVPORT reads as something other than 1 (the paper itself).
bool floatingViewportIsCurrent();

}  // namespace zentrix
