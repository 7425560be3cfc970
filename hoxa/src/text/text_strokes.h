#pragma once
// A line of characters turned into strokes of the host's font, placed in the
// world: from a start point on the baseline along a direction, the glyphs'
// up direction perpendicular to it in the text's plane.
#include <cstddef>
#include <functional>

#include "hoxa/geometry.h"
#include "text/text_characters.h"

namespace hoxa::text {

struct TextPlacement {
  HxGePoint3d start;         // the left end of the baseline
  HxGeVector3d along{1, 0, 0};  // unit
  HxGeVector3d up{0, 1, 0};     // unit, perpendicular to along
  double height = 1.0;       // capital height
  double widthFactor = 1.0;
  double oblique = 0.0;      // radians, leaning the glyphs towards along
  double tracking = 1.0;     // spacing between characters, as a factor
};

// Receives one open chain of points.
using PolylineSink = std::function<void(const HxGePoint3d* points, std::size_t count)>;

// The advance of a character in text heights (width factor 1).
double advanceOf(std::uint32_t code);
// The length of the line along its baseline, in drawing units.
double lineLength(const TextCharacters& characters, double height, double widthFactor, double tracking = 1.0);

// Every stroke of every glyph, then the underline, overline and strike-through lines.
void strokeLine(const TextCharacters& characters, const TextPlacement& placement, const PolylineSink& sink);
void strokeGlyphs(const TextCharacters& characters, const TextPlacement& placement, const PolylineSink& sink);
// The underline, overline and strike-through lines alone, one chain each.
void strokeDecorations(const TextCharacters& characters, const TextPlacement& placement, const PolylineSink& sink);

// The up direction of a text running along `along` in the plane of `normal`.
HxGeVector3d upDirection(const HxGeVector3d& normal, const HxGeVector3d& along);

}  // namespace hoxa::text
