#pragma once
// Warns once, at start-up, when the host runs a display driver whose fast
// highlighting spoils shaded images.
namespace zentrix {

void checkDisplayDriver();

}  // namespace zentrix
