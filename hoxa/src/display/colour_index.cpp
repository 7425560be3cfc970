/*
 * Turns a pen colour into the COLORREF to draw with. True colours are unpacked, fixed entries come
 * from a table, the hue and grey ranges are computed, and whatever is left becomes black or white
 * against the background.
 */
#include "display/colour_index.h"

#include <cmath>

#include "platform/platform.h"

namespace hoxa::display {

namespace {

COLORREF fromUnit(double r, double g, double b) {
  auto byte = [](double v) { return static_cast<BYTE>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255.0)); };
  return RGB(byte(r), byte(g), byte(b));
}

// Indexes 10-249: 24 hues, 15 degrees apart; per hue five brightness levels,
// each as a full colour and a paler one.
COLORREF hueColour(int index) {
  // Index 34 gives hueStep 2 and variant 4, so value 0.5, saturation 1 and hue 0.5 in sector 0.
  // With p 0 and t 0.25 that is RGB(128, 64, 0); the paler index 35 is RGB(128, 96, 64).
  const int hueStep = (index - 10) / 10;
  const int variant = (index - 10) % 10;
  static const double kBrightness[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  const double value = kBrightness[variant / 2];
  const double saturation = variant % 2 == 0 ? 1.0 : 0.5;
  const double hue = hueStep * 15.0 / 60.0;
  const int sector = static_cast<int>(hue) % 6;
  const double f = hue - std::floor(hue);
  const double p = value * (1.0 - saturation);
  const double q = value * (1.0 - saturation * f);
  const double t = value * (1.0 - saturation * (1.0 - f));
  switch (sector) {
    case 0: return fromUnit(value, t, p);
    case 1: return fromUnit(q, value, p);
    case 2: return fromUnit(p, value, t);
    case 3: return fromUnit(p, q, value);
    case 4: return fromUnit(t, p, value);
    default: return fromUnit(value, p, q);
  }
}

bool isLight(COLORREF colour) {
  // The weights add up to 1000, so a grey of 127 still counts as dark and 128 as light.
  return GetRValue(colour) * 299 + GetGValue(colour) * 587 + GetBValue(colour) * 114 > 127 * 1000;
}

}  // namespace

COLORREF colourOfIndex(int index, COLORREF background) {
  static const COLORREF kBasic[10] = {0,
                                      RGB(255, 0, 0),
                                      RGB(255, 255, 0),
                                      RGB(0, 255, 0),
                                      RGB(0, 255, 255),
                                      RGB(0, 0, 255),
                                      RGB(255, 0, 255),
                                      0,
                                      RGB(128, 128, 128),
                                      RGB(192, 192, 192)};
  // Tested first, since a marked colour lies above 255 and would end in the contrast case.
  // 0x1FF8000 gives RGB(255, 128, 0).
  if ((index & kTrueColourPen) != 0) {
    return RGB((index >> 16) & 0xFF, (index >> 8) & 0xFF, index & 0xFF);
  }
  // Entries 0 and 7 of the table only fill their places and are never returned.
  if (index >= 1 && index <= 9 && index != 7) return kBasic[index];
  if (index >= 10 && index <= 249) return hueColour(index);
  if (index >= 250 && index <= 255) {
    // Six even steps from 51 to 255; index 252 gives 132.6, rounded to 133.
    const BYTE grey = static_cast<BYTE>(std::lround(51.0 + (index - 250) * 40.8));
    return RGB(grey, grey, grey);
  }
  return isLight(background) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

}  // namespace hoxa::display
