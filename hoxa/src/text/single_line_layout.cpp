/*
 * Decodes a single-line text and works out where its baseline starts, which way it runs and how
 * long it is. The mirrored frame is set up first; then a vertical text is stacked, an aligned or
 * fit text is stretched between its two points, a left text on the baseline keeps its position,
 * and the others are shifted back from the alignment point. Lengths come from the font's advances.
 */
#include "text/single_line_layout.h"

#include <cmath>
#include <utility>

#include "text/stroke_font.h"

namespace hoxa::text {

namespace {

// The direction from one point to another in the text's plane; false when
// the two points (nearly) coincide there.
bool spanDirection(const SingleLineText& text, HxGeVector3d& along, double& span) {
  const HxGeVector3d n = text.normal.length() > 0.0 ? text.normal.normal() : HxGeVector3d(0, 0, 1);
  HxGeVector3d d = text.alignmentPoint - text.position;
  // Removing the part along the normal leaves the distance within the text's plane, so two points
  // that differ only in elevation count as coincident.
  d = d - n * d.dotProduct(n);
  span = d.length();
  // The tolerance grows with the text height, and the negated comparison also refuses a height
  // that is NaN.
  if (!std::isfinite(span) || !(span > 1e-12 * (1.0 + text.height))) return false;
  along = d / span;
  return true;
}

// How far the baseline lies above the anchor, in text heights.
double baselineRise(int verticalMode) {
  switch (verticalMode) {
    case kBottom: return kDescent;
    case kVerticalMiddle: return -0.5;
    case kTop: return -1.0;
    default: return 0.0;
  }
}

// Characters stacked downwards from the top of their column.
PlacedLine placeVertical(const SingleLineText& text, PlacedLine line) {
  TextPlacement& p = line.placement;
  // These axes replace the mirrored ones set by placeSingleLine, which is why mirroring has no
  // effect on a stack.
  p.along = text.along;
  p.up = upDirection(text.normal, text.along);
  const std::size_t count = line.characters.size();
  const double pitch = kVerticalPitch * text.height;
  // Three characters of height 2 have a pitch of 3 and a length of 2 * 3 + 2 = 8. Zero is handled
  // apart because count - 1 would wrap round.
  line.length = count == 0 ? 0.0 : static_cast<double>(count - 1) * pitch + text.height;
  HxGePoint3d top = text.position;
  switch (text.horizontalMode) {
    case kCentre: case kMiddle: top = text.alignmentPoint + p.up * (line.length / 2.0); break;
    case kRight: top = text.alignmentPoint + p.up * line.length; break;
    default:
      // Aligned and fit modes also end up here and keep the position as their top.
      if (text.horizontalMode == kLeft && text.verticalMode != kBaseline) top = text.alignmentPoint;
      break;
  }
  p.start = top;
  line.stacked.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    TextPlacement glyph = p;
    const double half = advanceOf(line.characters[k].code) * text.height * text.widthFactor / 2.0;
    // The start of a glyph is on its baseline, one text height below the top of its cell, and half
    // an advance back to centre it.
    glyph.start = top - p.up * (static_cast<double>(k) * pitch + text.height) - p.along * half;
    line.stacked.push_back(glyph);
  }
  return line;
}

}  // namespace

PlacedLine placeSingleLine(const SingleLineText& text, std::string_view string, bool raw) {
  PlacedLine line;
  line.characters = decodeTextLine(string, raw);
  TextPlacement& p = line.placement;
  // The glyphs' frame: mirroring turns one axis round.
  const double upSign = text.backward != text.upsideDown ? -1.0 : 1.0;
  // With normal z and direction x, backward alone gives along -x and up +y, upside-down alone
  // gives +x and -y, and both give -x and -y.
  const auto frameUp = [&](const HxGeVector3d& along) {
    return upDirection(text.normal, along) * upSign;
  };
  p.along = text.backward ? -text.along : text.along;
  p.up = frameUp(p.along);
  p.height = text.height;
  p.widthFactor = text.widthFactor;
  p.oblique = text.oblique;
  p.start = text.position;
  if (text.vertical) return placeVertical(text, std::move(line));
  const double natural = lineLength(line.characters, text.height, text.widthFactor);
  line.length = natural;

  const int horizontal = text.horizontalMode;
  HxGeVector3d spanAlong;
  double span = 0.0;
  if ((horizontal == kAligned || horizontal == kFit) && natural > 0.0 && spanDirection(text, spanAlong, span)) {
    // Both run from the first point to the second; aligned keeps the
    // proportions, fit keeps the height.
    p.along = spanAlong;
    p.up = frameUp(spanAlong);
    // Length is proportional to both height and width factor, so either can absorb the stretch. A
    // natural length of 8 over a span of 12 gives 1.5: aligned turns height 2 into 3, fit turns
    // width factor 1 into 1.5.
    const double stretch = span / natural;
    if (horizontal == kAligned) {
      p.height *= stretch;
    } else {
      p.widthFactor *= stretch;
    }
    line.length = span;
    return line;
  }
  // With no characters or no usable span, the text stays at its position with its own direction
  // and natural length.
  if (horizontal == kAligned || horizontal == kFit) return line;

  if (horizontal == kLeft && text.verticalMode == kBaseline) return line;
  const HxGePoint3d anchor = text.alignmentPoint;
  double shift = 0.0;
  if (horizontal == kCentre || horizontal == kMiddle) shift = natural / 2.0;
  if (horizontal == kRight) shift = natural;
  double rise = horizontal == kMiddle ? -0.5 : baselineRise(text.verticalMode);
  // The shift follows the mirrored axes. A right, top text of length 10 and height 2 starts 10
  // back along the baseline and 2 down from the anchor.
  p.start = anchor - p.along * shift + p.up * (rise * text.height);
  return line;
}

}  // namespace hoxa::text
