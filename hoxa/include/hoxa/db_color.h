#pragma once
// Entity and layer colours: a colour index (1-255 the palette, 0 by block,
// 256 by layer) and, for a true colour, its red, green and blue. A true
// colour keeps an index too, the palette colour that stands in for it where
// only indexes are understood.
#include <stdint.h>

class HxCmColor {
 public:
  static constexpr int16_t kByBlock = 0;
  static constexpr int16_t kByLayer = 256;

  constexpr HxCmColor() = default;
  constexpr explicit HxCmColor(int16_t colorIndex) : index_(colorIndex) {}

  constexpr int16_t colorIndex() const { return index_; }
  // false (and no change) outside 0-256. Any true colour is dropped.
  constexpr bool setColorIndex(int16_t colorIndex) {
    if (colorIndex < 0 || colorIndex > 256) return false;
    index_ = colorIndex;
    hasRgb_ = false;
    rgb_ = 0;
    return true;
  }
  constexpr bool isByLayer() const { return index_ == kByLayer && !hasRgb_; }
  constexpr bool isByBlock() const { return index_ == kByBlock && !hasRgb_; }

  constexpr bool hasTrueColor() const { return hasRgb_; }
  // 0xRRGGBB; 0 without a true colour.
  constexpr uint32_t trueColor() const { return rgb_; }
  // A true colour from 0xRRGGBB (higher bits ignored); the index stays as
  // its stand-in.
  constexpr void setTrueColor(uint32_t rgb) {
    rgb_ = rgb & 0xFFFFFFu;
    hasRgb_ = true;
  }
  constexpr void clearTrueColor() {
    rgb_ = 0;
    hasRgb_ = false;
  }

  friend constexpr bool operator==(const HxCmColor& a, const HxCmColor& b) {
    return a.index_ == b.index_ && a.hasRgb_ == b.hasRgb_ && a.rgb_ == b.rgb_;
  }
  friend constexpr bool operator!=(const HxCmColor& a, const HxCmColor& b) { return !(a == b); }

 private:
  int16_t index_ = kByLayer;
  bool hasRgb_ = false;
  uint32_t rgb_ = 0;
};
