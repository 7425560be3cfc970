#pragma once
// Entity and layer colours, as colour indexes: 1-255 the palette, 0 by block,
// 256 by layer.
#include <stdint.h>

class HxCmColor {
 public:
  static constexpr int16_t kByBlock = 0;
  static constexpr int16_t kByLayer = 256;

  constexpr HxCmColor() = default;
  constexpr explicit HxCmColor(int16_t colorIndex) : index_(colorIndex) {}

  constexpr int16_t colorIndex() const { return index_; }
  // false (and no change) outside 0-256.
  constexpr bool setColorIndex(int16_t colorIndex) {
    if (colorIndex < 0 || colorIndex > 256) return false;
    index_ = colorIndex;
    return true;
  }
  constexpr bool isByLayer() const { return index_ == kByLayer; }
  constexpr bool isByBlock() const { return index_ == kByBlock; }
  friend constexpr bool operator==(const HxCmColor& a, const HxCmColor& b) { return a.index_ == b.index_; }
  friend constexpr bool operator!=(const HxCmColor& a, const HxCmColor& b) { return !(a == b); }

 private:
  int16_t index_ = kByLayer;
};
