/*
 * Maps a character code to its glyph program by direct indexing into three contiguous ranges, then
 * a scan of the short symbol list, and treats an empty program as no glyph.
 */
#include "zentrix/tess/stroke_font.h"

#include "zentrix/tess/stroke_font_tables.h"

namespace zentrix {

const StrokeFont& strokeFont() {
  static const StrokeFont font{kBasicGlyphs, kLatinGlyphs, kCyrillicGlyphs, kSymbolGlyphs};
  return font;
}

namespace {

const GlyphByte* entryOf(std::uint32_t code) {
  const StrokeFont& font = strokeFont();
  if (code < kBasicGlyphCount) return font.basic[code];
  // Code 161 gives index 0 and 382 gives index 221; 383 falls through to the later tests.
  if (code >= kFirstLatinCode && code < kFirstLatinCode + kLatinGlyphCount) return font.latin[code - kFirstLatinCode];
  if (code >= kFirstCyrillicCode && code < kFirstCyrillicCode + kCyrillicGlyphCount) {
    return font.cyrillic[code - kFirstCyrillicCode];
  }
  for (std::size_t i = 0; i < kSymbolGlyphCount; ++i) {
    if (kSymbolCodes[i] == code) return font.symbols[i];
  }
  return nullptr;
}

}  // namespace

const GlyphByte* glyphProgram(std::uint32_t code) {
  const GlyphByte* program = entryOf(code);
  if (program == nullptr || program[0] == 0) return nullptr;
  return program;
}

}  // namespace zentrix
