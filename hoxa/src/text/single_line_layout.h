#pragma once
// Where a single-line text's characters go: its justification (the
// horizontal and vertical modes drawing files keep) decides the start of the
// baseline from the position or the alignment point; aligned texts scale to
// the span between the two points, fitted texts stretch their width to it.
// A mirrored text is laid out in its mirrored frame: a backward text runs
// against its direction, an upside-down one hangs below its baseline.
// A vertical text (of a vertical style) stacks its characters downwards,
// each centred on the column through its start, which is the top of the
// first; its justification anchors the column's top (left), middle (centre,
// middle) or bottom (right) on the alignment point; its rows and mirroring
// mean nothing to it.
#include <string_view>
#include <vector>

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
  bool vertical = false;
};

// The distance from one character of a vertical text to the next, in text heights.
constexpr double kVerticalPitch = 1.5;

struct PlacedLine {
  TextPlacement placement;  // of a vertical text: its start is the top of the column
  TextCharacters characters;
  double length = 0.0;  // along the baseline (down the column), in drawing units
  // A vertical text's characters, one placement each, in order.
  std::vector<TextPlacement> stacked;
};

PlacedLine placeSingleLine(const SingleLineText& text, std::string_view string, bool raw = false);

}  // namespace hoxa::text
