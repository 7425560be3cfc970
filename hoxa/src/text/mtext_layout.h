#pragma once
// A multiline text laid out: paragraphs wrapped to the reference width
// (words kept whole; a word longer than the width stands on a line of its
// own), lines spaced by 5/3 of their height times the spacing factor, the
// box placed on its attachment point, each line aligned in the box as its
// paragraph or the attachment says. The result is a list of fragments, each
// a run of characters in one format, ready for a text call.
//
// In columns, lines are wrapped to the column width and go on in the next
// column when a line's baseline would pass the column's height (or after a
// column break); the last of a static count of columns takes the rest. Text
// flowing top to bottom stands each line as a column of characters stacked
// downwards, 1.5 of their heights apart, the lines from right to left at
// the line spacing, unwrapped.
#include <array>
#include <string_view>
#include <vector>

#include "text/mtext_format.h"
#include "text/text_strokes.h"

namespace hoxa::text {

// As HxDbMTextColumns keeps them: type 0 none, 1 static, 2 dynamic.
struct MTextColumnFrame {
  int type = 0;
  int count = 1;
  double width = 0.0;
  double gutter = 0.0;
  bool autoHeight = true;
  double height = 0.0;  // 0: no limit
  std::vector<double> heights;  // of each column when not autoHeight; 0: no limit
};

struct MTextFrame {
  HxGePoint3d location;  // the attachment point
  HxGeVector3d direction{1, 0, 0};  // unit, in the text's plane
  HxGeVector3d normal{0, 0, 1};
  double height = 1.0;
  double width = 0.0;  // the reference width; 0: lines are not wrapped
  double lineSpacingFactor = 1.0;
  int lineSpacingStyle = 1;  // 1 at least (taller lines push the next down), 2 exactly
  int attachment = 1;        // 1-9: top, middle, bottom rows of left, centre, right
  double widthFactor = 1.0;  // of the text's style
  double oblique = 0.0;
  double fontScale = 1.0;    // of the style's font (font_mapping.h)
  bool vertical = false;     // flowing top to bottom
  MTextColumnFrame columns;
};

struct MTextFragment {
  TextPlacement placement;
  TextCharacters characters;
  RunColour colour;
  double length = 0.0;
};

// The bar of a stacked fraction, in the colour of its fraction.
struct MTextBar {
  std::array<HxGePoint3d, 2> ends;
  RunColour colour;
};

struct MTextLayout {
  std::vector<MTextFragment> fragments;
  std::vector<MTextBar> bars;
  double width = 0.0;   // of the box
  double height = 0.0;  // from the top of the first line to the baseline of the last
  std::array<HxGePoint3d, 4> box;  // its corners: top left, top right, bottom right, bottom left
  // Each column's box, corners as the box's; the box alone without columns.
  std::vector<std::array<HxGePoint3d, 4>> columnBoxes;
  std::size_t lines = 0;
};

// The spacing of lines, as a factor of their height.
constexpr double kLinePitch = 5.0 / 3.0;

MTextLayout layoutMText(std::string_view contents, const MTextFrame& frame);

}  // namespace hoxa::text
