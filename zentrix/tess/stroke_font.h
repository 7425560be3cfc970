#pragma once
// The module's built-in vector font: one glyph program per character, in four
// tables (basic 0-126, Latin 161-382, Cyrillic 1040-1103 and six symbols).
//
// A glyph program is a run of bytes ending with 0. Coordinates are font
// units, six to the capital height; the pen starts at the left end of the
// baseline and every glyph ends with its pen up where the next character
// starts. Command bytes:
//   0 end, 1 pen down, 2 pen up, 3 n divide the scale by n, 4 n multiply it by
//   n, 8 dx dy one displacement, 9 (dx dy)... 0 0 a series of displacements,
//   14 the next vector, 8 or 9 is for vertical text only (and lifts the pen);
//   16-255 a vector of length high nibble in the direction of the low nibble.
// Argument bytes are signed; command bytes are read unsigned.
#include <cstddef>
#include <cstdint>

namespace zentrix {

using GlyphByte = std::int8_t;

inline constexpr std::size_t kBasicGlyphCount = 127;
inline constexpr std::uint32_t kFirstLatinCode = 161;
inline constexpr std::size_t kLatinGlyphCount = 222;
inline constexpr std::uint32_t kFirstCyrillicCode = 1040;
inline constexpr std::size_t kCyrillicGlyphCount = 64;
inline constexpr std::size_t kSymbolGlyphCount = 6;
// The code of each entry of the symbol table, in table order.
inline constexpr std::uint32_t kSymbolCodes[kSymbolGlyphCount] = {8359, 8486, 8709, 8734, 8804, 8962};

// The code drawn for characters the font has no glyph for.
inline constexpr std::uint32_t kReplacementCode = '?';

// Entries without a glyph point at one shared empty program.
struct StrokeFont {
  const GlyphByte* const* basic;
  const GlyphByte* const* latin;
  const GlyphByte* const* cyrillic;
  const GlyphByte* const* symbols;
};

const StrokeFont& strokeFont();

// The program of a code, or null when the code is outside the four tables or
// its entry is empty.
const GlyphByte* glyphProgram(std::uint32_t code);

}  // namespace zentrix
