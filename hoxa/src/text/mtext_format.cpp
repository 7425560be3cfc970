/*
 * Reads a multiline text from front to back and turns it into paragraphs of pieces, each piece
 * holding a copy of the format in force where it begins. A loop takes one character or code per
 * turn at a shared position, and whichever reader consumes text moves that position past it.
 * Character codes change the current format, so they act on what follows; an opening brace saves
 * that format and a closing one brings it back. A numeric argument that cannot be read or is out
 * of range is consumed but leaves the format as it was.
 */
#include "text/mtext_format.h"

#include <cmath>
#include <cstdlib>

#include "text/font_mapping.h"

namespace hoxa::text {

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
// Deeper groups are taken as one level: no drawing nests formats this far.
constexpr std::size_t kMaxGroupDepth = 256;
// These bounds are factors on the base height, not heights: with a base of 2.5, \H may set
// anything from 0.0025 to 2500.
constexpr double kMinHeightFactor = 1e-3;
constexpr double kMaxHeightFactor = 1e3;
// A tab stands for this many spaces.
constexpr int kTabSpaces = 4;

struct Number {
  double value = 0.0;
  bool relative = false;  // written with a trailing "x"
  // False for an empty argument, one that does not begin with a number, and an infinite or NaN
  // value; callers check it before using value.
  bool valid = false;
};

// A number up to the ';' that ends a format code.
Number readNumber(std::string_view argument) {
  Number number;
  std::string text(argument);
  while (!text.empty() && (text.back() == ' ')) text.pop_back();
  if (!text.empty() && (text.back() == 'x' || text.back() == 'X')) {
    number.relative = true;
    text.pop_back();
  }
  if (text.empty()) return number;
  char* end = nullptr;
  // strtod stops at the first character it cannot read, so "12ab" gives 12; only an argument with
  // no leading number leaves end at the start.
  number.value = std::strtod(text.c_str(), &end);
  number.valid = end != text.c_str() && std::isfinite(number.value);
  return number;
}

class Parser {
 public:
  // The first paragraph is made here, so paragraph() has one to return from the start and even
  // empty contents yield one paragraph.
  Parser(std::string_view contents, const MTextFormat& base) : s_(contents), base_(base), format_(base) {
    paragraphs_.emplace_back();
    paragraphs_.back().height = base.height;
  }

  // Moves the result out, so a parser is good for one run.
  std::vector<MTextParagraph> run() {
    while (i_ < s_.size()) step();
    return std::move(paragraphs_);
  }

 private:
  MTextParagraph& paragraph() { return paragraphs_.back(); }

  void newParagraph() {
    // Read before emplace_back, after which paragraph() means the new one. Alignment carries on
    // from paragraph to paragraph; newColumn does not.
    const ParagraphAlign align = paragraph().align;
    paragraphs_.emplace_back();
    paragraph().align = align;
    paragraph().height = format_.height;
  }

  void addCharacter(std::uint32_t code) {
    // Control characters are dropped here for every caller, so "%%010" is consumed but adds
    // nothing.
    if (code < 32 || code == 127) return;
    const TextCharacter c{code, format_.decorations};
    auto& pieces = paragraph().pieces;
    if (code == ' ') {
      MTextPiece space;
      space.kind = PieceKind::kSpace;
      space.characters.push_back(c);
      space.format = format_;
      pieces.push_back(std::move(space));
      return;
    }
    // A word grows until a blank, a stack or a change of format. "ab\Lcd" makes two word pieces
    // with no space between, which the layout still wraps as one word.
    if (pieces.empty() || pieces.back().kind != PieceKind::kWord || !(pieces.back().format == format_)) {
      MTextPiece word;
      word.format = format_;
      pieces.push_back(std::move(word));
    }
    pieces.back().characters.push_back(c);
  }

  void addTab() {
    MTextPiece tab;
    tab.kind = PieceKind::kTab;
    for (int k = 0; k < kTabSpaces; ++k) tab.characters.push_back({' ', format_.decorations});
    tab.format = format_;
    paragraph().pieces.push_back(std::move(tab));
  }

  // The argument of a format code: up to the next ';' (or the end).
  std::string_view argument() {
    // Without a closing ';' the argument is all the remaining text, and parsing ends with it.
    const std::size_t end = s_.find(';', i_);
    const std::size_t stop = end == std::string_view::npos ? s_.size() : end;
    const std::string_view value = s_.substr(i_, stop - i_);
    i_ = stop == s_.size() ? stop : stop + 1;
    return value;
  }

  // %%d, %%p, %%c, %%% and %%nnn; false when the two percent signs start none.
  bool percentEscape() {
    if (i_ + 2 >= s_.size() || s_[i_] != '%' || s_[i_ + 1] != '%') return false;
    const char c = s_[i_ + 2];
    std::uint32_t code = 0;
    std::size_t length = 3;
    switch (c) {
      case 'd': case 'D': code = 176; break;
      case 'p': case 'P': code = 177; break;
      case 'c': case 'C': code = 8709; break;
      case '%': code = '%'; break;
      default:
        if (c < '0' || c > '9') return false;
        // Digits are counted from just after the two percent signs, three at most: "%%0651" gives
        // 65, the letter A, and leaves the 1 as text.
        length = 2;
        while (length < 5 && i_ + length < s_.size() && s_[i_ + length] >= '0' && s_[i_ + length] <= '9') {
          code = code * 10 + static_cast<std::uint32_t>(s_[i_ + length] - '0');
          ++length;
        }
        break;
    }
    addCharacter(code);
    i_ += length;
    return true;
  }

  void step() {
    const char c = s_[i_];
    if (c == '{') {
      if (groups_.size() < kMaxGroupDepth) groups_.push_back(format_);
      ++i_;
      return;
    }
    if (c == '}') {
      // A closing brace with no open group is skipped without being drawn.
      if (!groups_.empty()) {
        format_ = groups_.back();
        groups_.pop_back();
      }
      ++i_;
      return;
    }
    // A backslash that ends the contents has no code letter, so it falls through and is read as an
    // ordinary character.
    if (c == '\\' && i_ + 1 < s_.size()) {
      formatCode();
      return;
    }
    if (c == '\n') {
      newParagraph();
      ++i_;
      return;
    }
    if (c == '\t') {
      addTab();
      ++i_;
      return;
    }
    if (c == '^' && i_ + 1 < s_.size()) {
      const char next = s_[i_ + 1];
      i_ += 2;
      if (next == 'J') {
        newParagraph();
      } else if (next == 'I') {
        addTab();
      } else if (next == ' ') {
        addCharacter('^');
      } else if (next == 'M') {
        // a carriage return: nothing to draw
      } else {
        addCharacter('^');
        // Only the caret is consumed, so the character after it is read in its own right: in "^\P"
        // the \P still ends the paragraph.
        i_ -= 1;
      }
      return;
    }
    if (percentEscape()) return;
    const CodePoint point = readCodePoint(s_, i_);
    addCharacter(point.code);
    i_ += point.length;
  }

  void formatCode() {
    // Tried before the switch, which has no case for U; a length of 0 means no escape stands here.
    if (const CodePoint escape = readUnicodeEscape(s_, i_); escape.length != 0) {
      addCharacter(escape.code);
      i_ += escape.length;
      return;
    }
    const char code = s_[i_ + 1];
    i_ += 2;
    switch (code) {
      case 'P': case 'X': newParagraph(); return;
      case 'N':
        newParagraph();
        paragraph().newColumn = true;
        return;
      case '\\': case '{': case '}': addCharacter(static_cast<unsigned char>(code)); return;
      // Code 160 is not the space addCharacter splits at, so it stays inside the word and the line
      // cannot break there.
      case '~': addCharacter(160); return;
      case 'L': format_.decorations |= kUnderline; return;
      case 'l': format_.decorations &= static_cast<std::uint8_t>(~kUnderline); return;
      case 'O': format_.decorations |= kOverline; return;
      case 'o': format_.decorations &= static_cast<std::uint8_t>(~kOverline); return;
      case 'K': format_.decorations |= kStrike; return;
      case 'k': format_.decorations &= static_cast<std::uint8_t>(~kStrike); return;
      case 'H': {
        const Number n = readNumber(argument());
        if (!n.valid || !(n.value > 0.0)) return;
        // A factor works on the height in force, so factors compound: \H0.5x twice from 2 gives 1,
        // then 0.5. The limits are checked on the resulting height.
        const double height = n.relative ? format_.height * n.value : n.value;
        if (height >= base_.height * kMinHeightFactor && height <= base_.height * kMaxHeightFactor) {
          format_.height = height;
        }
        return;
      }
      case 'W': {
        const Number n = readNumber(argument());
        if (n.valid && n.value > 0.0 && n.value < 100.0) {
          format_.widthFactor = n.relative ? format_.widthFactor * n.value : n.value;
        }
        return;
      }
      case 'T': {
        const Number n = readNumber(argument());
        if (n.valid && n.value >= 0.75 && n.value <= 4.0) format_.tracking = n.value;
        return;
      }
      case 'Q': {
        const Number n = readNumber(argument());
        if (n.valid && std::fabs(n.value) < 85.0) format_.oblique = n.value * kDegreesToRadians;
        return;
      }
      case 'C': {
        const Number n = readNumber(argument());
        if (n.valid && n.value >= 0.0 && n.value <= 256.0) format_.colour = {true, HxCmColor(static_cast<std::int16_t>(n.value))};
        return;
      }
      case 'c': {
        const Number n = readNumber(argument());
        // The range is checked before the cast, since converting a double that does not fit the
        // integer type is undefined.
        if (!n.valid || !(n.value >= 0.0) || n.value > static_cast<double>(0xFFFFFF)) return;
        const auto bgr = static_cast<std::uint32_t>(n.value);
        HxCmColor colour;
        // Swaps the outer bytes and keeps the middle one: 255 (0x0000FF) becomes 0xFF0000, which
        // is red.
        colour.setTrueColor(((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu));
        format_.colour = {true, colour};
        return;
      }
      case 'A': {
        const Number n = readNumber(argument());
        if (n.valid && n.value >= 0.0 && n.value <= 2.0) format_.verticalAlign = static_cast<int>(n.value);
        return;
      }
      case 'f': case 'F': {
        const std::string_view font = argument();
        // Only the name before the first '|' is kept, "Arial" from "Arial|b1|i0"; without a '|'
        // the whole argument is the name. An empty name returns to the base font's scale.
        format_.font = std::string(font.substr(0, font.find('|')));
        format_.fontScale = format_.font.empty() ? base_.fontScale : familyWidthScale(format_.font, code == 'F');
        return;
      }
      case 'p': paragraphProperties(argument()); return;
      case 'S': stack(); return;
      case 'M':
        // \M+nXXXX: a character of a double-byte code page the font has no table for.
        if (i_ + 6 <= s_.size() && s_[i_] == '+') {
          i_ += 6;
          addCharacter(0xFFFD);
        } else {
          addCharacter('M');
        }
        return;
      default:
        // An unknown code shows its letter, as the text would read without the backslash.
        i_ -= 1;
        return;
    }
  }

  // A q counts only at the start or after ',' or 'x', as in "i0,qc", which centres. Alignment
  // belongs to the paragraph, not the format: it covers text already read in it, and a closing
  // brace does not undo it.
  void paragraphProperties(std::string_view properties) {
    for (std::size_t k = 0; k + 1 < properties.size(); ++k) {
      if (properties[k] != 'q' || (k > 0 && properties[k - 1] != ',' && properties[k - 1] != 'x')) continue;
      switch (properties[k + 1]) {
        case 'l': case 'j': case 'd': paragraph().align = ParagraphAlign::kLeft; break;
        case 'c': paragraph().align = ParagraphAlign::kCentre; break;
        case 'r': paragraph().align = ParagraphAlign::kRight; break;
        default: break;
      }
    }
  }

  // \Supper^lower; with '^', '/' or '#' between; "\;" and "\^"... inside are the characters.
  void stack() {
    MTextPiece piece;
    piece.kind = PieceKind::kStack;
    piece.format = format_;
    // Points into piece, so piece must not be moved until the loop is done.
    TextCharacters* part = &piece.upper;
    bool split = false;
    while (i_ < s_.size() && s_[i_] != ';') {
      const char c = s_[i_];
      if (c == '\\' && i_ + 1 < s_.size()) {
        part->push_back({static_cast<unsigned char>(s_[i_ + 1]), format_.decorations});
        i_ += 2;
        continue;
      }
      // Only the first separator splits: "1/2/3" gives "1" over "2/3". With none, everything goes
      // to the upper part.
      if (!split && (c == '^' || c == '/' || c == '#')) {
        piece.stackKind = c;
        part = &piece.lower;
        split = true;
        ++i_;
        continue;
      }
      const CodePoint point = readCodePoint(s_, i_);
      if (point.code >= 32) part->push_back({point.code, format_.decorations});
      i_ += point.length;
    }
    if (i_ < s_.size()) ++i_;
    // A stack with both parts empty adds no piece.
    if (!piece.upper.empty() || !piece.lower.empty()) paragraph().pieces.push_back(std::move(piece));
  }

  // A view, not a copy: the contents must stay alive while the parser runs.
  std::string_view s_;
  // Kept unchanged as the measure for the height limits and as the font scale to return to.
  MTextFormat base_;
  MTextFormat format_;
  std::vector<MTextFormat> groups_;
  std::vector<MTextParagraph> paragraphs_;
  std::size_t i_ = 0;
};

}  // namespace

std::vector<MTextParagraph> parseMText(std::string_view contents, const MTextFormat& base) {
  return Parser(contents, base).run();
}

}  // namespace hoxa::text
