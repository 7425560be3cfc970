// Texts in the stroke font: the glyph programs, the escapes, width factor,
// vertical text and rotation, against the recording GL.
#include "zentrix/tess/text_tessellation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/db_text_style_table.h"
#include "hoxa/db_texts.h"
#include "hoxa/host/testing.h"
#include "tess_fixture.h"
#include "zentrix/tess/stroke_font.h"

namespace {

using namespace zentrix;
using namespace tesstest;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const HxGeVector3d kZ(0, 0, 1);

struct Stroke {
  HxGePoint3d from;
  HxGePoint3d to;
};

struct Drawn {
  std::vector<Stroke> strokes;
  HxGePoint3d pen;
  std::size_t glyphs;
};

// Height 6, so that a font unit is a drawing unit.
Drawn stroke(const std::string& text, bool vertical = false, double widthFactor = 1.0,
             const HxGePoint3d& start = HxGePoint3d(0, 0, 0), double scale = 1.0) {
  recordinggl::reset();
  Drawn drawn{{}, start, 0};
  drawn.glyphs = strokeText(text.c_str(), drawn.pen, scale, kZ, vertical, widthFactor);
  for (const auto& primitive : recordinggl::primitives()) {
    EXPECT_EQ(primitive.mode, static_cast<GLenum>(GL_LINES));
    EXPECT_EQ(primitive.vertices.size(), 2u);
    if (primitive.vertices.size() == 2) {
      drawn.strokes.push_back({positionOf(primitive.vertices[0]), positionOf(primitive.vertices[1])});
    }
  }
  return drawn;
}

::testing::AssertionResult sameStrokes(const Drawn& actual, const Drawn& expected) {
  if (actual.strokes.size() != expected.strokes.size()) {
    return ::testing::AssertionFailure() << actual.strokes.size() << " strokes, expected " << expected.strokes.size();
  }
  for (std::size_t i = 0; i < actual.strokes.size(); ++i) {
    if (!near(actual.strokes[i].from, expected.strokes[i].from) || !near(actual.strokes[i].to, expected.strokes[i].to)) {
      return ::testing::AssertionFailure() << "stroke " << i << " differs";
    }
  }
  return near(actual.pen, expected.pen);
}

std::string utf(std::uint32_t code) {
  // Codes above 255 are only reachable through the \U+ escape.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\U+%04X", code);
  return buffer;
}

using StrokeText = TessellationTest;

TEST_F(StrokeText, CapitalAIsFourWideAndAdvancesSix) {
  const Drawn a = stroke("A");
  const std::vector<std::pair<HxGePoint3d, HxGePoint3d>> expected = {
      {{0, 0, 0}, {0, 2, 0}}, {{0, 2, 0}, {2, 6, 0}}, {{2, 6, 0}, {4, 2, 0}},
      {{4, 2, 0}, {4, 0, 0}}, {{0, 2, 0}, {4, 2, 0}},
  };
  ASSERT_EQ(a.strokes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(near(a.strokes[i].from, expected[i].first)) << i;
    EXPECT_TRUE(near(a.strokes[i].to, expected[i].second)) << i;
  }
  EXPECT_TRUE(near(a.pen, {6, 0, 0}));
  EXPECT_EQ(a.glyphs, 1u);

  // The pen runs on: a second glyph starts where the first ended, and the
  // scale turns units into drawing units.
  const Drawn twice = stroke("AI", false, 1.0, {10, 20, 0}, 0.5);
  EXPECT_TRUE(near(twice.strokes[0].from, {10, 20, 0}));
  EXPECT_TRUE(near(twice.pen, {10 + 3 + 2, 20, 0}));
}

TEST_F(StrokeText, EmptyTextsAndLineFeedsEndTheText) {
  EXPECT_THAT(stroke("").strokes, IsEmpty());
  EXPECT_THAT(stroke("\nA").strokes, IsEmpty());
  EXPECT_TRUE(sameStrokes(stroke("A\nI"), stroke("A")));
  HxGePoint3d pen(1, 1, 1);
  EXPECT_EQ(strokeText(nullptr, pen, 1.0, kZ, false, 1.0), 0u);
}

TEST_F(StrokeText, WidthFactorStretchesVectorsButNotCommandDisplacements) {
  const Drawn a = stroke("A", false, 2.0);
  EXPECT_TRUE(near(a.strokes[1].to, {4, 6, 0}));
  EXPECT_TRUE(near(a.pen, {12, 0, 0}));
  // "W" draws its zigzag with a displacement series, then moves on by a vector.
  const Drawn w = stroke("W", false, 2.0);
  ASSERT_EQ(w.strokes.size(), 4u);
  EXPECT_TRUE(near(w.strokes[0].from, {0, 6, 0}));
  EXPECT_TRUE(near(w.strokes[3].to, {6, 6, 0}));
  EXPECT_TRUE(near(w.pen, {10, 0, 0}));
}

TEST_F(StrokeText, VerticalTextMakesTheVerticalOnlyMoves) {
  const Drawn horizontal = stroke("A");
  const Drawn vertical = stroke("A", true);
  ASSERT_EQ(vertical.strokes.size(), horizontal.strokes.size());
  for (std::size_t i = 0; i < vertical.strokes.size(); ++i) {
    EXPECT_TRUE(near(vertical.strokes[i].from, horizontal.strokes[i].from + HxGeVector3d(-2, -6, 0))) << i;
  }
  EXPECT_TRUE(near(vertical.pen, {0, -9, 0}));
  // Stacked: the next character starts nine units further down.
  const Drawn two = stroke("AA", true);
  EXPECT_TRUE(near(two.pen, {0, -18, 0}));
}

TEST_F(StrokeText, ScaleChangesInsideAGlyphAreUndone) {
  // "0" makes its vertical-only moves at half scale and ends at the scale it
  // started with.
  const Drawn zero = stroke("00");
  ASSERT_EQ(zero.strokes.size(), 16u);
  EXPECT_TRUE(near(zero.strokes[0].from, {1, 0, 0}));
  EXPECT_TRUE(near(zero.strokes[0].to, {0, 1, 0}));
  EXPECT_TRUE(near(zero.pen, {10, 0, 0}));
  const Drawn vertical = stroke("0", true);
  EXPECT_TRUE(near(vertical.strokes[0].from, {1 - 1.5, -6, 0}));
  EXPECT_TRUE(near(vertical.pen, {0, -9, 0}));
}

TEST_F(StrokeText, CyrillicOWithItsShortVerticalMoveDrawsCompletelyBothWays) {
  for (bool vertical : {false, true}) {
    SCOPED_TRACE(vertical);
    const Drawn o = stroke(utf(1086), vertical);
    EXPECT_EQ(o.strokes.size(), 8u);
    EXPECT_EQ(o.glyphs, 1u);
    EXPECT_TRUE(near(o.strokes.front().from, o.strokes.back().to));
    EXPECT_TRUE(near(o.pen, vertical ? HxGePoint3d(0, -9, 0) : HxGePoint3d(6, 0, 0)));
  }
  // Its sibling: the same strokes both ways, moved by the vertical moves.
  const Drawn horizontal = stroke(utf(1093));
  const Drawn vertical = stroke(utf(1093), true);
  ASSERT_FALSE(horizontal.strokes.empty());
  ASSERT_EQ(vertical.strokes.size(), horizontal.strokes.size());
  const HxGeVector3d shift = vertical.strokes[0].from - horizontal.strokes[0].from;
  EXPECT_NEAR(shift.y, -6.0, 1e-9);
  for (std::size_t i = 0; i < vertical.strokes.size(); ++i) {
    EXPECT_TRUE(near(vertical.strokes[i].to, horizontal.strokes[i].to + shift)) << i;
  }
}

TEST_F(StrokeText, EscapesNameTheirCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::string same;
    std::size_t glyphs;
  };
  const Case cases[] = {
      {"degree", "%%d", utf(176), 1},
      {"degree, capital", "%%D", utf(176), 1},
      {"diameter", "%%c", utf(8709), 1},
      {"plus-minus", "%%P", utf(177), 1},
      {"code 0041", "\\U+0041", "A", 1},
      {"lower-case digits are no escape", "\\U+00e9", std::string("\\U+00e9"), 7},
      {"code 0 draws its last digit", "\\U+0000", "0", 1},
      {"decimal code", "%%065x", "Ax", 2},
      {"no number drops the %%", "%%xy", "xy", 2},
      {"a %% at the end ends the text", "AI%%", "AI", 2},
      {"short texts keep their %%", "%%x", "%%x", 3},
      {"code 200", "\xC8", utf(200), 1},
      {"code 128 has no glyph", "\x80", "?", 1},
      {"outside every table", utf(0x4E00), "?", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn drawn = stroke(c.text);
    EXPECT_EQ(drawn.glyphs, c.glyphs);
    EXPECT_TRUE(sameStrokes(drawn, stroke(c.same)));
  }
  // Code 200 is entry 39 of the Latin table, a glyph of its own.
  EXPECT_EQ(glyphProgram(200), strokeFont().latin[39]);
  EXPECT_FALSE(stroke(utf(200)).strokes.empty());
  EXPECT_FALSE(stroke("?").strokes.empty());
}

TEST_F(StrokeText, RotationTurnsTheGlyphsAboutTheNormalAtTheStart) {
  recordinggl::reset();
  HxGePoint3d pen(1, 1, 0);
  strokeText("A", pen, 1.0, kZ, false, 1.0, 3.14159265358979323846 / 2);
  ASSERT_FALSE(recordinggl::primitives().empty());
  EXPECT_TRUE(near(positionOf(recordinggl::primitives()[1].vertices[1]), {1 - 6, 1 + 2, 0}));
  EXPECT_TRUE(near(pen, {1, 7, 0}));
}

// Programs the font does not hold, run as a glyph would be.
Drawn run(const std::vector<GlyphByte>& program, bool vertical = false, double widthFactor = 1.0) {
  recordinggl::reset();
  Drawn drawn{{}, HxGePoint3d(0, 0, 0), 1};
  strokeGlyphProgram(program.data(), drawn.pen, 1.0, kZ, vertical, widthFactor);
  for (const auto& primitive : recordinggl::primitives()) {
    drawn.strokes.push_back({positionOf(primitive.vertices[0]), positionOf(primitive.vertices[1])});
  }
  return drawn;
}

TEST_F(StrokeText, GlyphCommandsAsTheFontUsesThem) {
  hxcmdResetForTests();
  // Length-8 vectors are command bytes above 127.
  const Drawn longVector = run({1, static_cast<GlyphByte>(0x84), static_cast<GlyphByte>(0xF2), 2, 0});
  ASSERT_EQ(longVector.strokes.size(), 2u);
  EXPECT_TRUE(near(longVector.pen, {15, 23, 0}));

  // An unsupported command is reported in hexadecimal and skipped alone.
  const Drawn reported = run({5, 1, 0x10, 15, 0x14, 0});
  EXPECT_EQ(hxcmdTextScreen(), "Draw Text Control Number: 5:\nDraw Text Control Number: F:\n");
  EXPECT_EQ(reported.strokes.size(), 2u);
  EXPECT_TRUE(near(reported.pen, {1, 1, 0}));

  // A vector right after a pen change is made even with a vertical-only move
  // pending, and the flag still holds back the next one.
  const Drawn pending = run({14, 1, 0x10, 0x40, 0x10, 0});
  EXPECT_EQ(pending.strokes.size(), 2u);
  EXPECT_TRUE(near(pending.pen, {2, 0, 0}));

  // A scale change clears a pending flag; a series with dx 0 is a move.
  const Drawn series = run({14, 3, 2, 1, 9, 0, 4, 4, 0, 0, 0, 4, 2, 0x10, 0});
  ASSERT_EQ(series.strokes.size(), 3u);
  EXPECT_TRUE(near(series.strokes[1].to, {2, 2, 0}));
  EXPECT_TRUE(near(series.pen, {3, 2, 0}));

  // Vertical-only series are skipped whole in horizontal text.
  EXPECT_TRUE(near(run({14, 9, 1, 1, 2, 2, 0, 0, 0}).pen, {0, 0, 0}));
  EXPECT_TRUE(near(run({14, 9, 1, 1, 2, 2, 0, 0, 0}, true).pen, {3, 3, 0}));
  // A factor of 0 leaves the scale alone.
  EXPECT_TRUE(near(run({3, 0, 0x10, 0}).pen, {1, 0, 0}));
}

TEST(DrawText, WithoutAStandardStyleNothingIsDrawn) {
  recordinggl::reset();
  hxcmdResetForTests();
  HxDbText text(HxGePoint3d(0, 0, 0), "A", 6.0);
  hxdbSetCurDwg(nullptr);
  drawText(text);
  EXPECT_EQ(hxcmdTextScreen(), "Unable to Find Text Table\n");
  EXPECT_THAT(recordinggl::primitives(), IsEmpty());
}

class DrawTextInDrawing : public TessellationTest {
 protected:
  void SetUp() override {
    TessellationTest::SetUp();
    hxcmdResetForTests();
    drawing_ = std::make_unique<HxDbDatabase>(true);
    hxdbSetCurDwg(drawing_.get());
  }
  void TearDown() override {
    hxdbSetCurDwg(nullptr);
    drawing_.reset();
    TessellationTest::TearDown();
  }

  void setStandardVertical(bool vertical) {
    HxDbTextStyleTable* styles = nullptr;
    ASSERT_EQ(drawing_->getTextStyleTable(styles, HxDb::kForRead), Hoxa::eOk);
    HxDbTextStyleTableRecord* standard = nullptr;
    ASSERT_EQ(styles->getAt("STANDARD", standard, HxDb::kForWrite), Hoxa::eOk);
    styles->close();
    standard->setIsVertical(vertical);
    standard->close();
  }

  std::unique_ptr<HxDbDatabase> drawing_;
};

TEST_F(DrawTextInDrawing, TheTextsFieldsPlaceTheStrokes) {
  HxDbText text(HxGePoint3d(10, 5, 0), "AA", 3.0, 3.14159265358979323846 / 2);
  text.setWidthFactor(2.0);
  drawText(text);
  const auto& primitives = recordinggl::primitives();
  ASSERT_EQ(primitives.size(), 10u);
  // Half-unit glyphs turned a quarter about the insertion point, twice as wide.
  EXPECT_TRUE(near(positionOf(primitives[0].vertices[0]), {10, 5, 0}, 1e-6));
  EXPECT_TRUE(near(positionOf(primitives[1].vertices[1]), {10 - 3, 5 + 2, 0}, 1e-6));
  EXPECT_TRUE(near(positionOf(primitives[5].vertices[0]), {10, 5 + 6, 0}, 1e-6));
  EXPECT_THAT(hxcmdTextScreen(), IsEmpty());
  // No matrix is touched: the rotation is in the strokes.
  EXPECT_EQ(recordinggl::modelViewDepth(), 1);
}

TEST_F(DrawTextInDrawing, AVerticalStandardStyleStacksEveryText) {
  setStandardVertical(true);
  HxDbText text(HxGePoint3d(0, 0, 0), "A", 6.0);
  drawText(text);
  ASSERT_FALSE(recordinggl::primitives().empty());
  EXPECT_TRUE(near(positionOf(recordinggl::primitives()[0].vertices[0]), {-2, -6, 0}));
}

TEST_F(DrawTextInDrawing, ATextOnATiltedNormalLiesInItsPlane) {
  const HxGeVector3d normal(0, -1, 0);
  HxDbText text(HxGePoint3d(1, 2, 3), "A", 6.0);
  text.setNormal(normal);
  drawText(text);
  for (const auto& primitive : recordinggl::primitives()) {
    for (const auto& vertex : primitive.vertices) EXPECT_NEAR(vertex.position.y, 2.0, 1e-12);
  }
}

}  // namespace
