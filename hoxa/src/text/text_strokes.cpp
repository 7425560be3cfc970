/*
 * Measures lines of characters and turns them into chains of world points, handed one at a time to
 * the caller's sink. Glyphs and decoration lines are drawn in separate passes, but both build the
 * same axes from the placement and advance a pen in font units in the same way, which keeps the
 * lines in step with the glyphs. A change to how the pen advances has to be made in both passes
 * and in lineLength.
 */
#include "text/text_strokes.h"

#include <cmath>
#include <utility>
#include <vector>

#include "text/stroke_font.h"

namespace hoxa::text {

namespace {

// Decoration lines, in text heights from the baseline.
constexpr double kUnderlineDrop = -0.2;
constexpr double kOverlineRise = 1.2;
constexpr double kStrikeRise = 0.5;

// The placement's axes scaled to font units.
struct FontAxes {
  HxGeVector3d along;
  HxGeVector3d up;
  HxGeVector3d leaning;
  bool usable = false;

  explicit FontAxes(const TextPlacement& p) {
    const double scale = p.height / kUnitsPerHeight;
    // A height that is zero, negative or not finite makes the axes unusable, and the stroke
    // functions then draw nothing.
    usable = scale > 0.0 && std::isfinite(scale) && std::isfinite(p.widthFactor);
    const double lean = std::tan(p.oblique);
    along = p.along * (scale * p.widthFactor);
    up = p.up * scale;
    // The lean is scaled by height but not by width factor. With a tangent of 0.25, a point one
    // text height up moves a quarter of that height along the baseline.
    leaning = p.along * (scale * (std::isfinite(lean) ? lean : 0.0));
  }
  HxGePoint3d at(const HxGePoint3d& start, double x, double y) const { return start + along * x + up * y + leaning * y; }
};

}  // namespace

double advanceOf(std::uint32_t code) { return glyphFor(code).advance / kUnitsPerHeight; }

// Tracking applies to every advance, the last included. Advances of 0.8 and 0.6 heights at height
// 5, width factor 0.9 and tracking 1 give 1.4 * 5 * 0.9 = 6.3.
double lineLength(const TextCharacters& characters, double height, double widthFactor, double tracking) {
  double units = 0.0;
  for (const TextCharacter& c : characters) units += glyphFor(c.code).advance;
  return units / kUnitsPerHeight * height * widthFactor * tracking;
}

HxGeVector3d upDirection(const HxGeVector3d& normal, const HxGeVector3d& along) {
  const HxGeVector3d n = normal.length() > 0.0 ? normal.normal() : HxGeVector3d(0, 0, 1);
  HxGeVector3d up = n.crossProduct(along);
  // A direction that is zero or parallel to the normal has no perpendicular here, so world y
  // stands in.
  if (!(up.length() > 0.0)) return HxGeVector3d(0, 1, 0);
  return up.normal();
}

void strokeGlyphs(const TextCharacters& characters, const TextPlacement& placement, const PolylineSink& sink) {
  const FontAxes axes(placement);
  if (!axes.usable) return;
  std::vector<HxGePoint3d> chain;
  double pen = 0.0;  // font units along the baseline
  for (const TextCharacter& c : characters) {
    const Glyph glyph = glyphFor(c.code);
    chain.clear();
    for (std::size_t k = 0; k < glyph.count; ++k) {
      const std::int8_t x = glyph.points[2 * k];
      const std::int8_t y = glyph.points[2 * k + 1];
      // The pen lifts only when both coordinates hold the marker. The chain so far is sent if it
      // has at least two points, since one point makes no stroke.
      if (x == glyphs::kPenUp && y == glyphs::kPenUp) {
        if (chain.size() > 1) sink(chain.data(), chain.size());
        chain.clear();
        continue;
      }
      chain.push_back(axes.at(placement.start, pen + x, y));
    }
    // The last chain need not be followed by a marker, so it is sent here.
    if (chain.size() > 1) sink(chain.data(), chain.size());
    // Tracking widens the gaps between glyphs without changing their shapes.
    pen += glyph.advance * placement.tracking;
  }
}

void strokeDecorations(const TextCharacters& characters, const TextPlacement& placement, const PolylineSink& sink) {
  const FontAxes axes(placement);
  if (!axes.usable) return;
  struct Run {
    double from;
    double to;
    std::uint8_t decorations;
  };
  std::vector<Run> runs;
  double pen = 0.0;
  for (const TextCharacter& c : characters) {
    const double next = pen + glyphFor(c.code).advance * placement.tracking;
    if (c.decorations != 0) {
      // Exact comparison of doubles works because the pen was set from the same value as the run's
      // end. A run is thus extended while neighbouring characters carry identical decorations.
      if (!runs.empty() && runs.back().decorations == c.decorations && runs.back().to == pen) {
        runs.back().to = next;
      } else {
        runs.push_back({pen, next, c.decorations});
      }
    }
    pen = next;
  }
  for (const Run& run : runs) {
    for (const auto& [bit, rise] : {std::pair{kUnderline, kUnderlineDrop}, std::pair{kOverline, kOverlineRise},
                                    std::pair{kStrike, kStrikeRise}}) {
      if ((run.decorations & bit) == 0) continue;
      const double y = rise * kUnitsPerHeight;
      // The ends go through the same axes as the glyphs, so an oblique text shifts its decoration
      // lines along with the leaning strokes.
      const HxGePoint3d ends[2] = {axes.at(placement.start, run.from, y), axes.at(placement.start, run.to, y)};
      sink(ends, 2);
    }
  }
}

void strokeLine(const TextCharacters& characters, const TextPlacement& placement, const PolylineSink& sink) {
  strokeGlyphs(characters, placement, sink);
  strokeDecorations(characters, placement, sink);
}

}  // namespace hoxa::text
