// Every glyph of the stroke font keeps the font's conventions when drawn.
#include "zentrix/tess/stroke_font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tess_fixture.h"
#include "zentrix/tess/text_tessellation.h"

namespace {

using namespace zentrix;
using namespace tesstest;

const HxGeVector3d kZ(0, 0, 1);

// 22 single codes and 94 from the ranges, 116 in all, which is the count the conventions test
// expects. The list is not sorted, so look codes up with a linear search.
std::vector<std::uint32_t> latinCodesWithGlyphs() {
  std::vector<std::uint32_t> codes = {161, 162, 163, 165, 167, 170, 171, 176, 177, 181, 186, 187, 188, 189,
                                      327, 328, 336, 337, 352, 353, 356, 357};
  const std::pair<std::uint32_t, std::uint32_t> ranges[] = {{191, 214}, {216, 255}, {260, 263}, {268, 271},
                                                            {280, 283}, {321, 324}, {344, 347}, {366, 369},
                                                            {377, 382}};
  for (const auto& [first, last] : ranges) {
    for (std::uint32_t code = first; code <= last; ++code) codes.push_back(code);
  }
  return codes;
}

// The line feed and 32 to 126 give 96 codes; the Latin, Cyrillic and symbol codes follow.
std::vector<std::uint32_t> everyCode() {
  std::vector<std::uint32_t> codes = {10};
  for (std::uint32_t code = 32; code <= 126; ++code) codes.push_back(code);
  for (std::uint32_t code : latinCodesWithGlyphs()) codes.push_back(code);
  for (std::uint32_t code = 1040; code <= 1103; ++code) codes.push_back(code);
  for (std::uint32_t code : kSymbolCodes) codes.push_back(code);
  return codes;
}

// Builds the escape that stands for one character in a text, with at least four hex digits: 65
// becomes \U+0041. The longest result, eight digits, takes 12 bytes with its terminator.
std::string escaped(std::uint32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\U+%04X", code);
  return buffer;
}

// What the program says without running it: pen state at each command, the
// product of its scale changes, and the steps it draws.
struct ProgramWalk {
  bool verticalOnlyWithPenDown = false;
  bool penUpAtEnd = true;
  // Code 3 divides and code 4 multiplies by the byte that follows. A program that halves the scale
  // and later doubles it ends at 1 again.
  double scaleFactor = 1.0;
  int drawnVectors = 0;
  int longVectorsDrawn = 0;
};

// Steps through the commands with their operands and tracks the pen as horizontal text would leave
// it. Displacements given by codes 8 and 9 are passed over and not counted, so drawnVectors covers
// only the single-byte vectors.
ProgramWalk walk(const GlyphByte* program) {
  ProgramWalk result;
  bool pen = false;
  // Only a zero in command position ends the program. Operands may be zero too, and each branch
  // consumes its own so that they are not taken for the end.
  for (const GlyphByte* p = program; *p != 0;) {
    // Glyph bytes can be negative, so the cast brings command bytes into 0 to 255 before they are
    // compared.
    const unsigned byte = static_cast<unsigned char>(*p++);
    if (byte == 1 || byte == 2) {
      pen = byte == 1;
    } else if (byte == 3) {
      result.scaleFactor /= *p++;
    } else if (byte == 4) {
      result.scaleFactor *= *p++;
    } else if (byte == 8) {
      p += 2;
    } else if (byte == 9) {
      while (p[0] != 0 || p[1] != 0) p += 2;
      p += 2;
    } else if (byte == 14) {
      // The command after code 14 applies to vertical text only. It is still walked, so that its
      // operands and scale changes are accounted for, but with the pen up it does not count as
      // drawn.
      if (pen) result.verticalOnlyWithPenDown = true;
      pen = false;
    } else if (byte >= 16 && pen) {
      ++result.drawnVectors;
      // The upper four bits are the vector's length. From 8 on, the byte is negative when held as
      // a signed number.
      if ((byte >> 4) >= 8) ++result.longVectorsDrawn;
    }
  }
  result.penUpAtEnd = !pen;
  return result;
}

struct GlyphRun {
  std::vector<std::pair<HxGePoint3d, HxGePoint3d>> strokes;
  HxGePoint3d pen;
};

// Draws at the origin and returns the strokes as point pairs. strokeText moves run.pen along, so a
// single glyph's advance can be read from it afterwards.
GlyphRun draw(const std::string& text, bool vertical = false) {
  recordinggl::reset();
  GlyphRun run{{}, HxGePoint3d(0, 0, 0)};
  strokeText(text.c_str(), run.pen, 1.0, kZ, vertical, 1.0);
  for (const auto& primitive : recordinggl::primitives()) {
    run.strokes.emplace_back(positionOf(primitive.vertices[0]), positionOf(primitive.vertices[1]));
  }
  return run;
}

using StrokeFontGlyphs = TessellationTest;

TEST_F(StrokeFontGlyphs, EveryGlyphKeepsTheConventions) {
  const std::vector<std::uint32_t> codes = everyCode();
  // The sum keeps the lists honest: a code dropped from one of them would otherwise just go
  // untested.
  EXPECT_EQ(codes.size(), 96u + 116u + 64u + 6u);
  for (std::uint32_t code : codes) {
    SCOPED_TRACE(code);
    const GlyphByte* program = glyphProgram(code);
    ASSERT_NE(program, nullptr);
    const ProgramWalk shape = walk(program);
    EXPECT_FALSE(shape.verticalOnlyWithPenDown);
    EXPECT_TRUE(shape.penUpAtEnd);
    EXPECT_DOUBLE_EQ(shape.scaleFactor, 1.0);
    if (code == 10) continue;  // the line feed only moves down

    // Drawn twice: the second copy is the first moved by the advance, so
    // the glyph left scale and pen as it found them.
    const GlyphRun once = draw(escaped(code));
    const GlyphRun twice = draw(escaped(code) + escaped(code));
    const double advance = once.pen.x;
    EXPECT_GT(advance, 0.5);
    EXPECT_LT(advance, 14.0);
    EXPECT_NEAR(once.pen.y, 0.0, 1e-9);
    EXPECT_EQ(once.strokes.empty(), code == 32);
    // An ASSERT, because the loop below reads the second half of twice.strokes by index.
    ASSERT_EQ(twice.strokes.size(), 2 * once.strokes.size());
    for (std::size_t i = 0; i < once.strokes.size(); ++i) {
      const auto& copy = twice.strokes[i + once.strokes.size()];
      EXPECT_TRUE(near(copy.first, once.strokes[i].first + HxGeVector3d(advance, 0, 0), 1e-9));
    }
    // Within a sane box around the character cell.
    for (const auto& [from, to] : once.strokes) {
      for (const HxGePoint3d& p : {HxGePoint3d(from), HxGePoint3d(to)}) {
        EXPECT_GE(p.x, -0.5);
        EXPECT_LE(p.x, advance + 1.0);
        EXPECT_GE(p.y, -3.0);
        EXPECT_LE(p.y, 9.0);
      }
    }
    // In vertical text the pen goes back to the axis, below the glyph.
    const GlyphRun vertical = draw(escaped(code), true);
    // The advance of horizontal text must be undone, or a column of characters would drift
    // sideways.
    EXPECT_NEAR(vertical.pen.x, 0.0, 1e-9);
    EXPECT_LT(vertical.pen.y, -3.0);
  }
}

TEST_F(StrokeFontGlyphs, EntriesWithoutAGlyphAreEmpty) {
  const std::vector<std::uint32_t> latin = latinCodesWithGlyphs();
  for (std::uint32_t code = kFirstLatinCode; code < kFirstLatinCode + kLatinGlyphCount; ++code) {
    const bool listed = std::find(latin.begin(), latin.end(), code) != latin.end();
    EXPECT_EQ(glyphProgram(code) != nullptr, listed) << code;
  }
  // Mostly the codes next to a range that has glyphs, such as 9 and 11 around the line feed and
  // 1039 and 1104 around the Cyrillic letters, to catch bounds that are off by one.
  for (std::uint32_t code : {0u, 9u, 11u, 31u, 127u, 160u, 383u, 1039u, 1104u, 8360u}) {
    EXPECT_EQ(glyphProgram(code), nullptr) << code;
  }
  // One shared empty program behind every empty entry.
  EXPECT_EQ(strokeFont().basic[0], strokeFont().basic[1]);
  EXPECT_EQ(strokeFont().basic[0][0], 0);
}

TEST_F(StrokeFontGlyphs, LongVectorsOfLatinLettersAreDrawn) {
  for (std::uint32_t code : {222u, 262u, 268u, 270u}) {
    SCOPED_TRACE(code);
    const ProgramWalk shape = walk(glyphProgram(code));
    EXPECT_GT(shape.longVectorsDrawn, 0);
    // A long vector's byte read as a signed number would fall below 16 and not be taken for a
    // vector. Its stroke would be missing and the two counts would differ.
    EXPECT_EQ(draw(escaped(code)).strokes.size(), static_cast<std::size_t>(shape.drawnVectors));
  }
}

TEST_F(StrokeFontGlyphs, ThePublishedProgramsAreKeptAsTheyAre) {
  const std::pair<std::uint32_t, std::vector<int>> published[] = {
      {32, {96, 14, 8, -6, -8, 0}},
      {65, {14, 8, -2, -6, 1, 36, 67, 77, 44, 2, 71, 1, 64, 2, 46, 14, 8, -4, -3, 0}},
      {73, {14, 8, -1, -6, 100, 1, 32, 2, 24, 1, 108, 2, 24, 1, 32, 2, 32, 14, 58, 0}},
      {46, {14, 28, 1, 20, 2, 47, 14, 8, -2, -3, 0}},
      {87, {14, 107, 100, 1, 9, 2, -6, 1, 3, 1, -3, 2, 6, 0, 0, 2, 32, 108, 14, 8, -5, -3, 0}},
      {48, {14, 3, 2, 14, 8, -3, -12, 14, 4, 2, 16, 1, 22, 68, 18, 16, 30, 76, 26, 24, 2, 64, 14, 3, 2, 14, 8, -7, -6,
            14, 4, 2, 0}},
      {176, {14, 8, -1, -6, 84, 1, 18, 30, 26, 22, 2, 92, 64, 14, 8, -3, 2, 0}},
      {1086, {14, 75, 14, 8, 0, -2, 20, 1, 36, 18, 32, 30, 44, 26, 40, 22, 2, 96, 28, 14, 8, -4, -3, 0}},
  };
  for (const auto& [code, bytes] : published) {
    const GlyphByte* program = glyphProgram(code);
    ASSERT_NE(program, nullptr) << code;
    std::vector<int> stored;
    // Stored as int, so negative operands compare by value. The expected lists include the closing
    // zero, so the program must end at the same place too.
    for (std::size_t i = 0; i < bytes.size(); ++i) stored.push_back(program[i]);
    EXPECT_EQ(stored, bytes) << code;
  }
}

}  // namespace
