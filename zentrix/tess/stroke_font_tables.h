#pragma once
// The generated glyph tables behind strokeFont() (stroke_font_glyphs.cpp,
// written by tools/stroke_font/make_stroke_font.py).
#include "zentrix/tess/stroke_font.h"

namespace zentrix {

extern const GlyphByte* const kBasicGlyphs[kBasicGlyphCount];
extern const GlyphByte* const kLatinGlyphs[kLatinGlyphCount];
extern const GlyphByte* const kCyrillicGlyphs[kCyrillicGlyphCount];
extern const GlyphByte* const kSymbolGlyphs[kSymbolGlyphCount];

}  // namespace zentrix
