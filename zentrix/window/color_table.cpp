#include "zentrix/window/color_table.h"

namespace zentrix {
namespace {

struct Rgb {
  float red;
  float green;
  float blue;
};

constexpr int kLastIndex = 256;
constexpr int kFirstWheelIndex = 10;
constexpr int kLastWheelIndex = 249;
constexpr int kFirstGreyIndex = 250;
constexpr int kLastSearchedIndex = 255;

constexpr Rgb kBasicColors[] = {
    {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
    {0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f},
};

Rgb grey(float level) { return {level, level, level}; }

// Ten indices per hue step of a quarter sector; within a step the even shades
// are saturated and the odd ones half-washed, darkening in pairs.
Rgb wheelColor(int index) {
  constexpr float kValues[] = {1.0f, 0.65f, 0.5f, 0.3f, 0.15f};
  const int step = (index - kFirstWheelIndex) / 10;
  const float position = 0.25f * static_cast<float>(step);
  const int sector = static_cast<int>(position);
  const float t = position - static_cast<float>(sector);
  const int shade = index % 10;
  const float value = kValues[shade / 2];
  const float f = shade % 2 != 0 ? 0.5f : 1.0f;

  Rgb c{};
  switch (sector) {
    case 0: c = {1.0f, 1.0f - f * (1.0f - t), 1.0f - f}; break;
    case 1: c = {1.0f - f * t, 1.0f, 1.0f - f}; break;
    case 2: c = {1.0f - f, 1.0f, 1.0f - f * (1.0f - t)}; break;
    case 3: c = {1.0f - f, 1.0f - f * t, 1.0f}; break;
    case 4: c = {1.0f - f * (1.0f - t), 1.0f - f, 1.0f}; break;
    default: c = {1.0f, 1.0f - f, 1.0f - f * t}; break;
  }
  return {c.red * value, c.green * value, c.blue * value};
}

Rgb colorOf(int index) {
  if (index < 8) {
    return kBasicColors[index];
  }
  if (index == 8) {
    return grey(0.598f);
  }
  if (index == 9) {
    return grey(0.866f);
  }
  if (index <= kLastWheelIndex) {
    return wheelColor(index);
  }
  return grey(static_cast<float>(index - kFirstGreyIndex) * 0.134f + 0.33f);
}

}  // namespace

int colorIndexToRgb(int index, float& red, float& green, float& blue) {
  int result = 0;
  if (index < 0 || index > kLastIndex) {
    index = kFallbackColorIndex;
    result = -1;
  }
  const Rgb c = colorOf(index);
  red = c.red;
  green = c.green;
  blue = c.blue;
  return result;
}

int rgbToColorIndex(float red, float green, float blue) {
  const bool isGrey = red == green && green == blue;
  // Anything farther than this from every entry (only possible outside 0-1)
  // keeps the fallback.
  float bestDistance = 1000.0f;
  int bestIndex = kFallbackColorIndex;
  for (int index = isGrey ? kFirstGreyIndex : 1; index <= kLastSearchedIndex; ++index) {
    const Rgb c = colorOf(index);
    const float dr = c.red - red;
    const float dg = c.green - green;
    const float db = c.blue - blue;
    const float distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      bestIndex = index;
      if (distance == 0.0f) {
        break;
      }
    }
  }
  // The top of the grey ramp is white, which the host knows as 7.
  return bestIndex == kLastSearchedIndex ? kFallbackColorIndex : bestIndex;
}

std::int16_t contrastColorIndexFor(int bitsPerPixel, float red, float green, float blue) {
  constexpr std::int16_t kBlack = 0;
  constexpr std::int16_t kWhite = 7;
  bool light = false;
  switch (bitsPerPixel) {
    case 15: light = red > 132.0f || green > 132.0f || blue > 132.0f; break;
    case 16: light = red > 132.0f || green > 130.0f || blue > 132.0f; break;
    default: light = red > 128.0f || green > 128.0f || blue > 128.0f; break;
  }
  return light ? kBlack : kWhite;
}

ClearColor clearColorFor(bool usesPalette, float red, float green, float blue) {
  if (usesPalette) {
    // In a 3-3-2 palette this red selects entry 254, which holds the background.
    return {219.0f / 255.0f, 1.0f, 1.0f, 1.0f};
  }
  if (red == 192.0f && green == 192.0f && blue == 192.0f) {
    // The host's default grey background gets a shade of its own rather than 192/255.
    constexpr float kDefaultGrey = 0.7588235f;
    return {kDefaultGrey, kDefaultGrey, kDefaultGrey, 1.0f};
  }
  return {red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f};
}

}  // namespace zentrix
