#pragma once
// The platform's fixed text font: 8x13 pixel cells, printable ASCII.
#include <array>
#include <cstdint>

namespace pf::scr {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 13;

// One byte per row, top row first; bit 7 is the leftmost pixel. Characters
// outside 32..126 get a hollow box.
const std::array<std::uint8_t, kGlyphHeight>& glyphRows(unsigned char c);

}  // namespace pf::scr
