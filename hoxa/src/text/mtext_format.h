#pragma once
// The contents of a multiline text read into paragraphs of formatted
// pieces: words, spaces and stacked fractions, each with the format in force
// where it stands. Format codes: \P (and \X, ^J, a line feed) ends a
// paragraph, \N too, the next one starting a new column; \\, \{ and \}
// are the characters; \~ a space that does not break; { } keep a format
// change within them; \H height (a factor with
// "x"), \W width factor, \Q oblique degrees, \T tracking, \C colour index,
// \c true colour (a decimal number, blue in its high byte and red in its low),
// \A vertical alignment, \f \F font, \L \l underline, \O \o overline, \K \k
// strike-through, \S stacked text (a^b, a/b, a#b), \p paragraph
// properties (its q: alignment), \U+XXXX and %%d %%p %%c %%% characters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hoxa/db_color.h"
#include "text/text_characters.h"

namespace hoxa::text {

// A colour a run of text gives itself; unset, the entity's own. A colour
// index (0 by block, 256 by layer), or a true colour, whose index means
// nothing: it stands in with the entity's.
struct RunColour {
  bool set = false;
  HxCmColor colour;
  bool operator==(const RunColour&) const = default;
};

struct MTextFormat {
  double height = 1.0;  // drawing units
  double widthFactor = 1.0;
  double oblique = 0.0;  // radians
  double tracking = 1.0;
  double fontScale = 1.0;  // of the font in force (font_mapping.h), on the width factor
  RunColour colour;
  int verticalAlign = 0;      // \A: 0 bottom, 1 centre, 2 top
  std::uint8_t decorations = 0;
  std::string font;
  bool operator==(const MTextFormat&) const = default;
};

enum class PieceKind { kWord, kSpace, kTab, kStack };

struct MTextPiece {
  PieceKind kind = PieceKind::kWord;
  TextCharacters characters;  // the word's or the space's
  TextCharacters upper;       // a stack's parts
  TextCharacters lower;
  char stackKind = '/';  // '/' a bar between, '^' none, '#' a slash beside
  MTextFormat format;
};

// Paragraph alignment (\pq): left, centre, right; kFollow takes the attachment's.
enum class ParagraphAlign { kFollow, kLeft, kCentre, kRight };

struct MTextParagraph {
  std::vector<MTextPiece> pieces;
  ParagraphAlign align = ParagraphAlign::kFollow;
  double height = 1.0;  // the height in force where it starts, for an empty paragraph
  bool newColumn = false;  // after \N: it starts the next column of a text in columns
};

// base: the format of the text outside every group.
std::vector<MTextParagraph> parseMText(std::string_view contents, const MTextFormat& base);

}  // namespace hoxa::text
