#pragma once
// Where a single-line text's characters go: its justification (the
// horizontal and vertical modes drawing files keep) decides the start of the
// baseline from the position or the alignment point; aligned texts scale to
// the span between the two points, fitted texts stretch their width to it.
// A mirrored text is laid out in its mirrored frame: a backward text runs
// against its direction, an upside-down one hangs below its baseline.
#include <string_view>

#include "text/text_strokes.h"

namespace hoxa::text {

// Horizontal modes.
enum HorizontalMode : int {
  kLeft = 0,
  kCentre = 1,
  kRight = 2,
  kAligned = 3,
  kMiddle = 4,
  kFit = 5,
};
// Vertical modes.
enum VerticalMode : int {
  kBaseline = 0,
  kBottom = 1,
  kVerticalMiddle = 2,
  kTop = 3,
};

struct SingleLineText {
  HxGePoint3d position;        // the start of the baseline of a left-justified text
  HxGePoint3d alignmentPoint;  // the anchor of the others; the second point of aligned and fitted ones
  HxGeVector3d normal{0, 0, 1};
  HxGeVector3d along{1, 0, 0};  // the direction of the rotation, unit
  double height = 1.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
  int horizontalMode = kLeft;
  int verticalMode = kBaseline;
  // Mirrored along the baseline (running backwards) and across it.
  bool backward = false;
  bool upsideDown = false;
};

struct PlacedLine {
  TextPlacement placement;
  TextCharacters characters;
  double length = 0.0;  // along the baseline, in drawing units
};

PlacedLine placeSingleLine(const SingleLineText& text, std::string_view string, bool raw = false);

}  // namespace hoxa::text
