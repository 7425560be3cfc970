#pragma once
// The host's 256-entry colour index table and the colour rules built on it:
// which index stands for colour 7 against the background, and what the
// overlay is cleared with.
#include <cstdint>

namespace zentrix {

// The index drawn for an index outside the table.
inline constexpr int kFallbackColorIndex = 7;

// Components in 0-1, single precision. Returns 0, or -1 when index is outside
// 0..256, in which case the components are those of kFallbackColorIndex.
int colorIndexToRgb(int index, float& red, float& green, float& blue);

// The nearest index 1..254 to a colour in 0-1, or 7 for white. Greys (three
// equal components) are matched against the grey ramp 250-255 only.
int rgbToColorIndex(float red, float green, float blue);

// The index that replaces colour 7 on a background with components in 0-255:
// 0 (black) on a light background, 7 (white) on a dark one. The threshold
// depends on the colour depth of the display.
std::int16_t contrastColorIndexFor(int bitsPerPixel, float red, float green, float blue);

struct ClearColor {
  float red;
  float green;
  float blue;
  float alpha;
};

// The colour the overlay is cleared with for a background in 0-255. With a
// palette the clear colour picks the palette entry that holds the background.
ClearColor clearColorFor(bool usesPalette, float red, float green, float blue);

}  // namespace zentrix
