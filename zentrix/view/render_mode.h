#pragma once
// The three ways the overlay can show the drawing. The values are the ones
// the view record keeps; the settings file numbers them differently.
#include <cstdint>

namespace zentrix {

enum RenderMode : std::int32_t {
  kWireframe = 0,
  kRender = 1,
  kHiddenLine = 2,
};

inline constexpr int kRenderModeCount = 3;

}  // namespace zentrix
