#include "zentrix/tess/tess_state.h"

namespace zentrix {

namespace {

std::int32_t currentMode = kTessellateWireframe;
std::int32_t surfaces = 0;
double currentDeviationBase = 0.0;

}  // namespace

std::int32_t tessellationMode() { return currentMode; }
void setTessellationMode(std::int32_t mode) { currentMode = mode; }
bool tessellationFillsSurfaces() { return currentMode == kTessellateRender; }

bool surfacesEmitted() { return surfaces != 0; }
void noteSurfaceEmitted() { surfaces = 1; }
void clearSurfacesEmitted() { surfaces = 0; }

double deviationBase() { return currentDeviationBase; }
void setDeviationBase(double base) { currentDeviationBase = base; }

}  // namespace zentrix
