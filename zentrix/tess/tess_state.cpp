/*
 * File-local variables hold one value each for the whole module, so a setting outlives the call
 * that made it until another setter replaces it.
 */
#include "zentrix/tess/tess_state.h"

namespace zentrix {

namespace {

RenderMode currentMode = kWireframe;
// Repeated notes keep this true until it is cleared.
bool surfaces = false;
double currentDeviationBase = 0.0;

}  // namespace

RenderMode tessellationMode() { return currentMode; }
void setTessellationMode(RenderMode mode) { currentMode = mode; }
bool tessellationFillsSurfaces() { return currentMode == kRender; }

bool surfacesEmitted() { return surfaces; }
void noteSurfaceEmitted() { surfaces = true; }
void clearSurfacesEmitted() { surfaces = false; }

double deviationBase() { return currentDeviationBase; }
void setDeviationBase(double base) { currentDeviationBase = base; }

}  // namespace zentrix
