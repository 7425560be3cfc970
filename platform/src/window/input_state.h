#pragma once
// The pointer position and button state that injected input keeps.
namespace pf::win {
void resetInputState();
}  // namespace pf::win
