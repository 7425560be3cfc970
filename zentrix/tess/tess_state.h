#pragma once
// Module-wide values that a display-list recording shares with the routines
// that tessellate into it: the display mode the list is compiled for,
// whether shaded faces were emitted, and the deviation base the host is
// answered with while it draws a captured entity.
#include "zentrix/view/render_mode.h"

namespace zentrix {

// The mode of the display list being recorded; the list recording sets it
// when it opens. Wireframe until told otherwise.
RenderMode tessellationMode();
void setTessellationMode(RenderMode mode);
// Only render mode gets filled primitives with normals.
bool tessellationFillsSurfaces();

// Set by every routine that emits a filled primitive with a normal and never
// cleared by them; the list recording clears it when it opens and reads it
// for the recorded list.
bool surfacesEmitted();
void noteSurfaceEmitted();
void clearSurfacesEmitted();

// 0 until the first captured entity sets it; it keeps its value until the
// next one overwrites it.
double deviationBase();
void setDeviationBase(double base);

}  // namespace zentrix
