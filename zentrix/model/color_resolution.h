#pragma once
// The colour a display entity is drawn in: by layer, by block, colour 7
// against the background, and never black on a shaded face.
#include <array>
#include <cstdint>

#include "zentrix/model/layer_state.h"

namespace zentrix {

// Issues the colour of an entity with this colour index on this layer.
void resolveColor(std::int16_t colorIndex, const LayerState& layer, bool hasFaces);

// glColor3f, but only when the colour differs from the last one issued here.
void setColorIfChanged(float red, float green, float blue);
// The colour last issued through setColorIfChanged: OpenGL's current colour
// when a display entity is drawn.
const std::array<float, 3>& lastIssuedColor();
// The last issued colour is forgotten (white again): for a fresh context.
void forgetLastColor();

}  // namespace zentrix
