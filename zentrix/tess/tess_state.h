#pragma once
// Module-wide values that a display-entity build shares with the routines
// that tessellate into its display list: the display mode the list is
// compiled for, whether shaded faces were emitted, and the deviation base the
// host is answered with while it draws a captured entity.
#include <cstdint>

namespace zentrix {

// The display mode numbers as the view record keeps them.
inline constexpr std::int32_t kTessellateWireframe = 0;
inline constexpr std::int32_t kTessellateRender = 1;
inline constexpr std::int32_t kTessellateHiddenLine = 2;

// The mode of the display list being compiled. The view record owns the
// current mode; whoever changes it, or starts a build, hands it on here.
// Wireframe until told otherwise.
std::int32_t tessellationMode();
void setTessellationMode(std::int32_t mode);
// Only render mode gets filled primitives with normals.
bool tessellationFillsSurfaces();

// Set by every routine that emits a filled primitive with a normal and never
// cleared by them; a build clears it before tessellating and reads it after.
bool surfacesEmitted();
void noteSurfaceEmitted();
void clearSurfacesEmitted();

// 0 until the first captured entity sets it; it keeps its value until the
// next one overwrites it.
double deviationBase();
void setDeviationBase(double base);

}  // namespace zentrix
