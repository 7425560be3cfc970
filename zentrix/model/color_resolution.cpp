/*
 * Turns a colour index and layer state into an OpenGL colour, and remembers the last colour issued
 * to skip repeated calls. By-layer and by-block indices either take the innermost colour of the
 * scene's colour stack or become a plain index, which the contrast rule and the colour table then
 * turn into red, green and blue.
 */
#include "zentrix/model/color_resolution.h"

#include <GL/gl.h>

#include <array>

#include "zentrix/model/display_scene.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/background_color.h"
#include "zentrix/window/color_table.h"

namespace zentrix {
namespace {

constexpr std::int16_t kByBlock = 0;
constexpr std::int16_t kByLayer = 256;
constexpr std::int16_t kContrastIndex = 7;

std::array<float, 3> lastColor{1.0F, 1.0F, 1.0F};

bool shadedFaces(bool hasFaces) { return hasFaces && viewState().mode == kRender; }

void issueInheritedColor(const ColorStack& stack, bool hasFaces) {
  std::array<float, 3> color = stack.top();
  if (color[0] + color[1] + color[2] == 0.0F && shadedFaces(hasFaces)) color = {1.0F, 1.0F, 1.0F};
  setColorIfChanged(color[0], color[1], color[2]);
}

}  // namespace

void resolveColor(std::int16_t colorIndex, const LayerState& layer, bool hasFaces) {
  const ColorStack& stack = displayScene().colorStack();
  int index = colorIndex;
  if (index == kByLayer) {
    // Index 256 on layer "0" with colour 3 takes the reference's colour inside a block, but
    // becomes 3 outside one.
    if (stack.inside() && layer.isLayerZero != 0) {
      issueInheritedColor(stack, hasFaces);
      return;
    }
    index = layer.colorIndex;
  } else if (index == kByBlock) {
    if (stack.inside()) {
      issueInheritedColor(stack, hasFaces);
      return;
    }
    index = kContrastIndex;
  }
  // Tested after the cases above, so a 7 that came from the layer or from by-block follows the
  // background too.
  if (index == kContrastIndex) {
    index = contrastColorIndex();
    if (index == 0 && shadedFaces(hasFaces)) index = kContrastIndex;
  }
  float red = 0.0F;
  float green = 0.0F;
  float blue = 0.0F;
  colorIndexToRgb(index, red, green, blue);
  setColorIfChanged(red, green, blue);
}

void setColorIfChanged(float red, float green, float blue) {
  if (lastColor == std::array<float, 3>{red, green, blue}) return;
  glColor3f(red, green, blue);
  lastColor = {red, green, blue};
}

const std::array<float, 3>& lastIssuedColor() { return lastColor; }

void forgetLastColor() { lastColor = {1.0F, 1.0F, 1.0F}; }

}  // namespace zentrix
