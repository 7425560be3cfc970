/*
 * Finds a character's glyph by binary search in the glyph table, falling back to the replacement
 * character when the code is not there.
 */
#include "text/stroke_font.h"

#include <algorithm>

namespace hoxa::text {

namespace {

const glyphs::GlyphRecord* findRecord(std::uint32_t code) {
  const glyphs::GlyphRecord* begin = glyphs::kRecords;
  const glyphs::GlyphRecord* end = glyphs::kRecords + glyphs::kRecordCount;
  // The search relies on kRecords being sorted by ascending code.
  const glyphs::GlyphRecord* found =
      std::lower_bound(begin, end, code, [](const glyphs::GlyphRecord& r, std::uint32_t c) { return r.code < c; });
  return found != end && found->code == code ? found : nullptr;
}

}  // namespace

bool hasGlyph(std::uint32_t code) { return findRecord(code) != nullptr; }

Glyph glyphFor(std::uint32_t code) {
  const glyphs::GlyphRecord* record = findRecord(code);
  if (record == nullptr) record = findRecord(kReplacementCode);
  if (record == nullptr) return {};
  // The offset first counts points, and each point takes two entries, x then y, hence the
  // doubling.
  return {glyphs::kPoints + 2 * static_cast<std::size_t>(record->first), record->count,
          static_cast<double>(record->advance)};
}

}  // namespace hoxa::text
