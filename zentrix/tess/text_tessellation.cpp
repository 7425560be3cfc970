#include "zentrix/tess/text_tessellation.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/db_text_style_table.h"
#include "hoxa/db_texts.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/tess/stroke_font.h"
#include "zentrix/tess/tess_math.h"

namespace zentrix {

namespace {

constexpr double kUnitsPerHeight = 6.0;
constexpr double kPi = 3.14159265358979323846;

// Command bytes of a glyph program.
enum GlyphCommand : unsigned {
  kEnd = 0,
  kPenDown = 1,
  kPenUp = 2,
  kDivideScale = 3,
  kMultiplyScale = 4,
  kDisplacement = 8,
  kDisplacementSeries = 9,
  kVerticalOnly = 14,
  kFirstVector = 16,
};

// The 16 vector directions as multiples of the length (x, y).
constexpr double kDirections[16][2] = {
    {1, 0},  {1, 0.5},   {1, 1},   {0.5, 1},   {0, 1},  {-0.5, 1}, {-1, 1}, {-1, 0.5},
    {-1, 0}, {-1, -0.5}, {-1, -1}, {-0.5, -1}, {0, -1}, {0.5, -1}, {1, -1}, {1, -0.5},
};

// The pen of one text: where it is, whether it draws, the scale a glyph may
// change, and a pending vertical-only move. All of it runs on from glyph to
// glyph.
class GlyphPen {
 public:
  GlyphPen(HxGePoint3d& position, double scale, const HxGeVector3d& xAxis, const HxGeVector3d& yAxis, bool vertical,
           double widthFactor)
      : position_(position), scale_(scale), xAxis_(xAxis), yAxis_(yAxis), vertical_(vertical), width_(widthFactor) {}

  void run(const GlyphByte* program);

 private:
  static unsigned command(GlyphByte byte) { return static_cast<unsigned char>(byte); }

  // A move the vertical-only flag holds back in horizontal text.
  bool heldBack() {
    if (!verticalOnly_) return false;
    verticalOnly_ = false;
    return !vertical_;
  }

  void vector(unsigned byte) {
    const double length = static_cast<double>(byte >> 4);
    const double* direction = kDirections[byte & 0x0F];
    move(direction[0] * length * width_, direction[1] * length);
  }

  void move(double dx, double dy) {
    const HxGePoint3d from = position_;
    position_ = position_ + xAxis_ * (dx * scale_) + yAxis_ * (dy * scale_);
    if (!penDown_) return;
    EmitPrimitive line(GL_LINES);
    emitVertex(from);
    emitVertex(position_);
  }

  HxGePoint3d& position_;
  double scale_;
  HxGeVector3d xAxis_;
  HxGeVector3d yAxis_;
  bool vertical_;
  double width_;
  bool penDown_ = false;
  bool verticalOnly_ = false;
};

void GlyphPen::run(const GlyphByte* program) {
  for (const GlyphByte* p = program;;) {
    const unsigned byte = command(*p++);
    switch (byte) {
      case kEnd:
        return;
      case kPenDown:
      case kPenUp:
        penDown_ = byte == kPenDown;
        // A vector right after a pen change is made at once, pending
        // vertical-only flag or not.
        if (command(*p) >= kFirstVector) vector(command(*p++));
        break;
      case kDivideScale:
      case kMultiplyScale: {
        const double factor = *p++;
        verticalOnly_ = false;
        // A factor of 0 would lose the scale for the rest of the text.
        if (factor == 0.0) break;
        scale_ = byte == kDivideScale ? scale_ / factor : scale_ * factor;
        break;
      }
      case kDisplacement: {
        const double dx = p[0];
        const double dy = p[1];
        p += 2;
        if (!heldBack()) move(dx, dy);
        break;
      }
      case kDisplacementSeries: {
        const bool skip = heldBack();
        for (; p[0] != 0 || p[1] != 0; p += 2) {
          if (!skip) move(p[0], p[1]);
        }
        p += 2;
        break;
      }
      case kVerticalOnly:
        verticalOnly_ = true;
        penDown_ = false;
        break;
      default:
        if (byte >= kFirstVector) {
          if (!heldBack()) vector(byte);
        } else {
          hds_printf("Draw Text Control Number: %X:\n", byte);
        }
        break;
    }
  }
}

bool isUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

unsigned hexValue(char c) { return c <= '9' ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(c - 'A' + 10); }

// The character at text[i] with its escapes: its code, and how many
// characters it takes. A code of 0 means the text ends here.
struct TextCharacter {
  std::uint32_t code;
  std::size_t length;
};

TextCharacter readCharacter(const char* text, std::size_t length, std::size_t i) {
  const char* c = text + i;
  const std::size_t left = length - i;
  if (left >= 7 && c[0] == '\\' && c[1] == 'U' && c[2] == '+' && isUpperHexDigit(c[3]) && isUpperHexDigit(c[4]) &&
      isUpperHexDigit(c[5]) && isUpperHexDigit(c[6])) {
    std::uint32_t code = 0;
    for (int digit = 3; digit < 7; ++digit) code = code * 16 + hexValue(c[digit]);
    // No code 0: the last digit is drawn instead.
    if (code == 0) code = static_cast<unsigned char>(c[6]);
    return {code, 7};
  }
  if (left >= 2 && c[0] == '%' && c[1] == '%') {
    if (left >= 3) {
      switch (c[2]) {
        case 'c':
        case 'C': return {8709, 3};
        case 'd':
        case 'D': return {176, 3};
        case 'p':
        case 'P': return {177, 3};
        default: break;
      }
    }
    if (length > 3) {
      std::size_t digits = 0;
      while (digits < 3 && digits + 2 < left && isDecimalDigit(c[2 + digits])) ++digits;
      // A later '%' close to the end of the text shortens the number.
      if (const char* percent = std::strchr(c + 2, '%')) {
        const std::size_t toEnd = length - static_cast<std::size_t>(percent - text);
        if (toEnd < digits) digits -= toEnd;
      }
      std::uint32_t code = 0;
      for (std::size_t digit = 0; digit < digits; ++digit) code = code * 10 + static_cast<std::uint32_t>(c[2 + digit] - '0');
      if (code != 0) return {code, 2 + digits};
      // No number: the "%%" is dropped and the next character drawn as it is.
      if (left == 2) return {0, 2};
      return {static_cast<unsigned char>(c[2]), 3};
    }
  }
  return {static_cast<unsigned char>(c[0]), 1};
}

// The glyph axes: X and Y of the normal's object coordinate system, turned
// by rotation about the normal.
void glyphAxes(const HxGeVector3d& normal, double rotation, HxGeVector3d& x, HxGeVector3d& y) {
  OcsMatrix frame{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  ocsMatrix(normal, frame);
  const HxGeVector3d ocsX(frame.m[0][0], frame.m[0][1], frame.m[0][2]);
  const HxGeVector3d ocsY(frame.m[1][0], frame.m[1][1], frame.m[1][2]);
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  x = ocsX * c + ocsY * s;
  y = ocsY * c - ocsX * s;
}

}  // namespace

void strokeGlyphProgram(const std::int8_t* program, HxGePoint3d& pen, double scale, const HxGeVector3d& normal,
                        bool vertical, double widthFactor) {
  if (program == nullptr) return;
  HxGeVector3d x;
  HxGeVector3d y;
  glyphAxes(normal, 0.0, x, y);
  GlyphPen(pen, scale, x, y, vertical, widthFactor).run(program);
}

std::size_t strokeText(const char* text, HxGePoint3d& pen, double scale, const HxGeVector3d& normal, bool vertical,
                       double widthFactor, double rotation) {
  if (text == nullptr || text[0] == '\0') return 0;
  HxGeVector3d x;
  HxGeVector3d y;
  glyphAxes(normal, rotation, x, y);
  GlyphPen glyphPen(pen, scale, x, y, vertical, widthFactor);

  const std::size_t length = std::strlen(text);
  std::size_t glyphs = 0;
  for (std::size_t i = 0; i < length && text[i] != '\n';) {
    const TextCharacter character = readCharacter(text, length, i);
    if (character.code == 0) break;
    const GlyphByte* program = glyphProgram(character.code);
    if (program == nullptr) program = glyphProgram(kReplacementCode);
    if (program != nullptr) glyphPen.run(program);
    ++glyphs;
    i += character.length;
  }
  return glyphs;
}

void drawText(const HxDbText& text) {
  HxDbDatabase* drawing = hxdbCurDwg();
  HxDbTextStyleTable* styles = nullptr;
  if (drawing == nullptr || drawing->getTextStyleTable(styles, HxDb::kForRead) != Hoxa::eOk) {
    hds_printf("Unable to Find Text Table\n");
    return;
  }
  HxDbTextStyleTableRecord* standard = nullptr;
  const bool found = styles->getAt("STANDARD", standard, HxDb::kForRead) == Hoxa::eOk;
  styles->close();
  if (!found) {
    hds_printf("Unable to Find Text Table\n");
    return;
  }
  const bool vertical = standard->isVertical();
  standard->close();

  // The turn about the normal goes through degrees as the text's angle always
  // has, with the full turn taken as 6.2831853.
  const double degrees = text.rotation() / 6.2831853 * 360.0;
  HxGePoint3d pen = text.position();
  strokeText(text.textString(), pen, text.height() * (1.0 / kUnitsPerHeight), text.normal(), vertical,
             text.widthFactor(), degrees * kPi / 180.0);
}

}  // namespace zentrix
