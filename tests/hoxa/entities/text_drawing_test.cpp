// How texts draw themselves: single-line texts placed by their justification
// and widths counted after escapes, multiline texts wrapped to their width,
// placed on their attachment point, with their format codes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/db_attributes.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_text_style_table.h"
#include "hoxa/db_texts.h"
#include "hoxa/gi_drawing.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/host/quiet_drawing.h"
#include "support/test_paths.h"

namespace {

// Every text call and polyline the sinks get, with the colour in force.
struct Call {
  std::string what;  // "text", "styled" or "polyline"
  std::string text;
  HxGePoint3d at;
  HxGeVector3d direction;
  HxGeVector3d normal;
  double height = 0;
  double widthFactor = 0;
  double oblique = 0;
  int colour = 256;
  std::vector<HxGePoint3d> points;
  std::int64_t rgb = -1;  // the true colour in force, -1 without one
};

// Keeps the colour in force, true colour included, for the calls it records.
class ColourAttributes : public hoxa::host::QuietAttributes {
 public:
  void setEntityColor(const HxCmColor& colour) override { colour_ = colour; }
  HxCmColor entityColor() const override { return colour_; }
};

// Records the text calls, polylines and polygons (filled ones as
// "polygon", the others as "outline") with the colour in force.
class CallGeometry : public hoxa::host::QuietGeometry {
 public:
  // Keeps references to the recorder's list and attributes, so both must outlive it. The
  // attributes are read at each call, not when the sink is built.
  CallGeometry(std::vector<Call>& calls, const ColourAttributes& attributes) : calls_(calls), attributes_(attributes) {}
  int polyline(int32_t n, const HxGePoint3d* pts) override { return points("polyline", n, pts); }
  int polygon(int32_t n, const HxGePoint3d* pts) override {
    // Filled and outlined polygons arrive through the same callback, so the fill type in force at
    // this moment decides the name: 1 records "polygon", anything else "outline".
    return points(attributes_.fillType() == 1 ? "polygon" : "outline", n, pts);
  }
  int text(const HxGePoint3d& at, const HxGeVector3d& normal, const HxGeVector3d& direction, const char* s, int32_t,
           int, const HxGiTextStyle* style) override {
    // Size, width factor and oblique angle come from the style here, while the plain call below
    // gets them as arguments. Both land in the same fields, so a test can check them whichever
    // overload was used. The 0 in the colour's place is overwritten by add.
    return add({"styled", s, at, direction, normal, style->textSize(), style->xScale(), style->obliquingAngle(), 0, {}});
  }
  int text(const HxGePoint3d& at, const HxGeVector3d& normal, const HxGeVector3d& direction, double h, double wf,
           double oblique, const char* s) override {
    return add({"text", s, at, direction, normal, h, wf, oblique, 0, {}});
  }

 private:
  int points(const char* what, int32_t n, const HxGePoint3d* pts) {
    Call c;
    c.what = what;
    c.points.assign(pts, pts + n);
    return add(c);
  }
  // Every recorded call passes through here to have its colour stamped on. It is read now because
  // the next attribute callback may change it.
  int add(Call call) {
    const HxCmColor colour = attributes_.entityColor();
    call.colour = colour.colorIndex();
    // Widened to 64 bits so that -1 can stand for no true colour without clashing with a real one,
    // such as black, which is 0.
    call.rgb = colour.hasTrueColor() ? static_cast<std::int64_t>(colour.trueColor()) : -1;
    calls_.push_back(call);
    return 1;
  }
  std::vector<Call>& calls_;
  const ColourAttributes& attributes_;
};

class TextRecorder : public hoxa::host::QuietDrawContext {
 public:
  TextRecorder() : QuietDrawContext(attributes_, geometry_) {}
  bool backgroundColor(HxCmColor& colour) const override {
    // Until a test sets window, the answer is false and colour is left untouched: this plays a
    // context that does not know its background.
    if (window < 0) return false;
    colour = HxCmColor(7);
    colour.setTrueColor(static_cast<std::uint32_t>(window));
    return true;
  }
  std::int64_t window = -1;  // the window's colour, when the recorder tells it
  // The entity's colour the drawing starts in.
  void startIn(const HxCmColor& colour) { attributes_.setEntityColor(colour); }

  std::vector<Call> calls;
  // Both kinds of text call in drawing order, as copies. An index into the result counts texts
  // alone, however many polylines or polygons lie between them.
  std::vector<Call> texts() const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.what == "text" || c.what == "styled") out.push_back(c);
    }
    return out;
  }
  std::vector<Call> polylines() const { return only("polyline"); }
  std::vector<Call> polygons() const { return only("polygon"); }
  std::vector<Call> only(const std::string& what) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.what == what) out.push_back(c);
    }
    return out;
  }

 private:
  ColourAttributes attributes_;
  // Built after calls and attributes_, which are declared above it. Declared before either, it
  // would bind to a member not yet constructed.
  CallGeometry geometry_{calls, attributes_};
};

// Uses EXPECT and not ASSERT, so a wrong x does not hide what y and z came to.
void expectNear(const HxGePoint3d& a, const HxGePoint3d& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

// At height 2.1 a font unit is 0.1: "AB" (18 + 21 units) is 3.9 long, a
// space 1.6, "I" 0.8; capitals stand 2.1 tall, descenders reach 0.7 down.
constexpr double kHeight = 2.1;

// Each case sets one justification on "AB", 3.9 long, and checks the call that reaches the sink.
// Centred on x = 10 it starts at 10 - 1.95 = 8.05, right-justified at 6.1. Vertically, middle
// lowers the baseline by 1.05 to 3.95, top by 2.1 to 2.9, and bottom raises it by the descender's
// 0.7 to 5.7.
TEST(TextDrawing, SingleLineTextsStartWhereTheirJustificationPutsThem) {
  const HxGePoint3d position(1, 1, 0);
  const struct {
    const char* name;
    int16_t horizontal;
    int16_t vertical;
    // For aligned and fitted texts this is the far end of the span that begins at position. The
    // plain left case ignores it and stays at (1, 1).
    HxGePoint3d alignment;
    HxGePoint3d start;
    HxGeVector3d direction;
    // Aligned texts grow as a whole: the span from (1, 1) to (1, 8.8) is 7.8, twice 3.9, so the
    // height doubles. Fitted texts keep their height over the same span and take a width factor of
    // 2 instead.
    double height;
    double widthFactor;
    int16_t mirroring = 0;
    // One mirroring flips the frame, so its normal points to -Z. Backward and upside down together
    // cancel into a half turn, and the normal is +Z again.
    double normalZ = 1;  // of the glyphs' frame
  } cases[] = {
      {"left on the baseline", 0, 0, {10, 5, 0}, {1, 1, 0}, {1, 0, 0}, kHeight, 1},
      {"centred", 1, 0, {10, 5, 0}, {8.05, 5, 0}, {1, 0, 0}, kHeight, 1},
      {"right", 2, 0, {10, 5, 0}, {6.1, 5, 0}, {1, 0, 0}, kHeight, 1},
      {"middle", 4, 0, {10, 5, 0}, {8.05, 3.95, 0}, {1, 0, 0}, kHeight, 1},
      {"bottom left", 0, 1, {10, 5, 0}, {10, 5.7, 0}, {1, 0, 0}, kHeight, 1},
      {"middle centre", 1, 2, {10, 5, 0}, {8.05, 3.95, 0}, {1, 0, 0}, kHeight, 1},
      {"top right", 2, 3, {10, 5, 0}, {6.1, 2.9, 0}, {1, 0, 0}, kHeight, 1},
      {"aligned: scaled to the span, along it", 3, 0, {1, 8.8, 0}, {1, 1, 0}, {0, 1, 0}, 2 * kHeight, 1},
      {"fit: stretched to the span", 5, 0, {8.8, 1, 0}, {1, 1, 0}, {1, 0, 0}, kHeight, 2},
      {"aligned on one point: as written", 3, 0, {1, 1, 0}, {1, 1, 0}, {1, 0, 0}, kHeight, 1},
      // Mirrored texts run in their mirrored frame.
      {"backward, left", 0, 0, {10, 5, 0}, {1, 1, 0}, {-1, 0, 0}, kHeight, 1, HxDbText::kBackward, -1},
      {"backward, right: ends left of its point", 2, 0, {10, 5, 0}, {13.9, 5, 0}, {-1, 0, 0}, kHeight, 1,
       HxDbText::kBackward, -1},
      {"upside down, top", 0, 3, {10, 5, 0}, {10, 7.1, 0}, {1, 0, 0}, kHeight, 1, HxDbText::kUpsideDown, -1},
      {"both: turned half round", 0, 0, {10, 5, 0}, {1, 1, 0}, {-1, 0, 0}, kHeight, 1,
       HxDbText::kBackward | HxDbText::kUpsideDown, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HxDbText text(position, "AB", kHeight);
    ASSERT_EQ(text.setHorizontalMode(c.horizontal), Hoxa::eOk);
    ASSERT_EQ(text.setVerticalMode(c.vertical), Hoxa::eOk);
    ASSERT_EQ(text.setAlignmentPoint(c.alignment), Hoxa::eOk);
    ASSERT_EQ(text.setGenerationFlags(c.mirroring), Hoxa::eOk);
    TextRecorder recorder;
    ASSERT_TRUE(text.worldDraw(&recorder));
    // Counts all the calls, not only the texts, so a stray polyline or a text sent in two pieces
    // fails here before the list is indexed.
    ASSERT_EQ(recorder.calls.size(), 1u);
    const Call& call = recorder.calls[0];
    EXPECT_EQ(call.text, "AB");
    expectNear(call.at, c.start);
    EXPECT_NEAR(call.direction.x, c.direction.x, 1e-12);
    EXPECT_NEAR(call.direction.y, c.direction.y, 1e-12);
    EXPECT_NEAR(call.height, c.height, 1e-12);
    EXPECT_NEAR(call.widthFactor, c.widthFactor, 1e-12);
    EXPECT_NEAR(call.normal.z, c.normalZ, 1e-12);
    // The position is where the baseline starts: what a reader of the
    // position alone (the module) needs to draw the text in its place.
    expectNear(text.position(), c.start);

    // The extents are the box of what is drawn: it starts at the start of
    // the baseline when the text runs along X.
    HxDbExtents extents;
    ASSERT_EQ(text.getGeomExtents(extents), Hoxa::eOk);
    // Exact comparison works because the table's own literals are tested, not computed values.
    // Turned and mirrored cases are left out, as the start of their baseline need not be the
    // lowest corner of the box.
    if (c.direction.x == 1 && c.normalZ == 1) expectNear(extents.minPoint(), c.start);
  }
}

// Checks that the start is derived again from the anchor after each setter. With "ABAB" the length
// is 7.8, so the start moves to 10 - 3.9 = 6.1 while the anchor stays. Setting the position works
// the other way round: the start goes to 0 and carries the anchor along to 1.95.
TEST(TextDrawing, JustifiedTextsWorkTheirPositionOutAgainWhenTheyChange) {
  // "AB" centred on (10, 5) starts at (8.05, 5); each change below comes on
  // top of that one text.
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(HxDbText&);
    HxGePoint3d position;
    HxGePoint3d alignment;
  } cases[] = {
      {"a longer string", [](HxDbText& t) { t.setTextString("ABAB"); }, {6.1, 5, 0}, {10, 5, 0}},
      {"twice the height", [](HxDbText& t) { t.setHeight(2 * kHeight); }, {6.1, 5, 0}, {10, 5, 0}},
      {"half the width", [](HxDbText& t) { t.setWidthFactor(0.5); }, {9.025, 5, 0}, {10, 5, 0}},
      {"turned upright", [](HxDbText& t) { t.setRotation(M_PI / 2); }, {10, 3.05, 0}, {10, 5, 0}},
      {"right instead", [](HxDbText& t) { t.setHorizontalMode(2); }, {6.1, 5, 0}, {10, 5, 0}},
      {"hung from its top", [](HxDbText& t) { t.setVerticalMode(3); }, {8.05, 2.9, 0}, {10, 5, 0}},
      {"backwards", [](HxDbText& t) { t.setGenerationFlags(HxDbText::kBackward); }, {11.95, 5, 0}, {10, 5, 0}},
      {"another anchor", [](HxDbText& t) { t.setAlignmentPoint({0, 0, 0}); }, {-1.95, 0, 0}, {0, 0, 0}},
      {"its position set: moved as a whole", [](HxDbText& t) { t.setPosition({0, 0, 0}); }, {0, 0, 0}, {1.95, 0, 0}},
      {"moved", [](HxDbText& t) { t.transformBy(HxGeMatrix3d::translation({1, 2, 0})); }, {9.05, 7, 0}, {11, 7, 0}},
      {"scaled about the origin",
       [](HxDbText& t) { t.transformBy(HxGeMatrix3d::scaling(2.0, {0, 0, 0})); }, {16.1, 10, 0}, {20, 10, 0}},
      // Left on the baseline it stays where it stood, and setting the
      // position moves the start alone again.
      {"made left", [](HxDbText& t) { t.setHorizontalMode(0); }, {8.05, 5, 0}, {10, 5, 0}},
      {"made left, then placed",
       [](HxDbText& t) {
         t.setHorizontalMode(0);
         t.setPosition({1, 1, 0});
       },
       {1, 1, 0}, {10, 5, 0}},
      // The first point of aligned and fitted texts is the file's.
      {"fitted", [](HxDbText& t) {
         t.setHorizontalMode(5);
         t.setPosition({1, 1, 0});
       },
       {1, 1, 0}, {10, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HxDbText text({0, 0, 0}, "AB", kHeight);
    ASSERT_EQ(text.setHorizontalMode(1), Hoxa::eOk);
    ASSERT_EQ(text.setAlignmentPoint({10, 5, 0}), Hoxa::eOk);
    // Confirms the common starting state, so that a failure further down is due to the change and
    // not to the set-up.
    expectNear(text.position(), {8.05, 5, 0});
    c.change(text);
    expectNear(text.position(), c.position);
    expectNear(text.alignmentPoint(), c.alignment);
    TextRecorder recorder;
    ASSERT_TRUE(text.worldDraw(&recorder));
    ASSERT_EQ(recorder.texts().size(), 1u);
    // The stored position and the drawn start must agree, or a reader of the position alone would
    // place the text elsewhere.
    expectNear(recorder.texts()[0].at, c.position);
  }
}

// Reads a drawing whose stored start points cannot be relied on and expects them to be worked out
// from the anchors. The starts must already be right after reading, before anything is drawn.
TEST(TextDrawing, JustifiedTextsFromOtherProgramsStartWhereTheirAnchorSays) {
  // The fixture's group 10 holds the alignment point or the origin.
  std::string error;
  HxDrawingReadReport report;
  const std::unique_ptr<HxDbDatabase> database = hxfileReadDrawing(
      (zxtest::dataDir() + "/fixtures/dxf/justified_texts.dxf").c_str(), {}, &report, &error);
  ASSERT_TRUE(database) << error;
  // One start per text, in the order of model space. With the anchors on x = 10, a start at 8.05
  // lies half of the 3.9 to the left and one at 6.1 the whole length.
  const HxGePoint3d starts[] = {
      {8.05, 0, 0}, {6.1, 10, 0}, {8.05, 18.95, 0}, {10, 27.9, 0}, {6.1, 40.7, 0}, {8.05, 50, 0}, {10, 60, 0},
  };
  HxDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(hxdbOpenObject(model, database->modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(model->newIterator(it), Hoxa::eOk);
  std::size_t k = 0;
  for (; !it->done(); it->step(), ++k) {
    SCOPED_TRACE(k);
    // Guards the index below when the fixture holds more texts than expected; the count after the
    // loop catches fewer.
    ASSERT_LT(k, std::size(starts));
    HxDbEntity* entity = nullptr;
    ASSERT_EQ(it->getEntity(entity, HxDb::kForRead), Hoxa::eOk);
    const auto* text = HxDbText::cast(entity);
    ASSERT_NE(text, nullptr);
    expectNear(text->position(), starts[k]);
    EXPECT_NEAR(text->alignmentPoint().x, 10, 1e-12);
    TextRecorder recorder;
    EXPECT_TRUE(text->worldDraw(&recorder));
    ASSERT_EQ(recorder.texts().size(), 1u);
    expectNear(recorder.texts()[0].at, starts[k]);
    // Each entity is closed before the iterator steps on, and the iterator is deleted before its
    // block is closed.
    entity->close();
  }
  delete it;
  model->close();
  EXPECT_EQ(k, std::size(starts));
}

// A text style in a database of the test's own.
HxDbObjectId addStyle(HxDbDatabase& db, const char* name, const char* font, bool vertical = false) {
  HxDbTextStyleTable* table = nullptr;
  EXPECT_EQ(db.getTextStyleTable(table, HxDb::kForWrite), Hoxa::eOk);
  auto* style = new HxDbTextStyleTableRecord();
  style->setName(name);
  style->setFileName(font);
  style->setIsVertical(vertical);
  HxDbObjectId id;
  EXPECT_EQ(table->add(id, style), Hoxa::eOk);
  style->close();
  table->close();
  return id;
}

// Checks where the column hangs for each justification. Its length is one step of 3.15 plus the
// last letter's 2.1, which gives 5.25. Centred on y = 5 the top is at 5 + 2.625 = 7.625, and
// right-justified at 5 + 5.25 = 10.25.
TEST(TextDrawing, VerticalTextsStackTheirCharactersDownwards) {
  HxDbDatabase db;
  const HxDbObjectId vertical = addStyle(db, "UPRIGHT", "txt.shx", true);
  // "A" is 1.8 wide, "B" 2.1; characters are 1.5 heights (3.15) apart, each
  // centred on the column, so the column is 5.25 long.
  const struct {
    const char* name;
    int16_t horizontal;
    int16_t vertical;
    HxGePoint3d alignment;
    HxGePoint3d top;
  } cases[] = {
      {"left: from its position down", 0, 0, {10, 5, 0}, {0, 0, 0}},
      {"top left: from its alignment point", 0, 3, {10, 5, 0}, {10, 5, 0}},
      {"centred: the middle of the column on the point", 1, 0, {10, 5, 0}, {10, 7.625, 0}},
      {"middle: the same", 4, 0, {10, 5, 0}, {10, 7.625, 0}},
      {"right: the column ends on the point", 2, 0, {10, 5, 0}, {10, 10.25, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HxDbText text({0, 0, 0}, "AB", kHeight);
    ASSERT_EQ(text.setTextStyle(vertical), Hoxa::eOk);
    ASSERT_EQ(text.setHorizontalMode(c.horizontal), Hoxa::eOk);
    ASSERT_EQ(text.setVerticalMode(c.vertical), Hoxa::eOk);
    ASSERT_EQ(text.setAlignmentPoint(c.alignment), Hoxa::eOk);
    // For a stacked text the position is the top of the column, not the start of a baseline.
    expectNear(text.position(), c.top);
    TextRecorder recorder;
    ASSERT_TRUE(text.worldDraw(&recorder));
    const std::vector<Call> texts = recorder.texts();
    // A stacked text is sent one character at a time, so "AB" makes two calls.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "A");
    expectNear(texts[0].at, c.top + HxGeVector3d(-0.9, -2.1, 0));
    EXPECT_EQ(texts[1].text, "B");
    // "B" starts half its width, 1.05, left of the column, and its baseline lies one step of 3.15
    // and one height of 2.1 below the top. The direction stays along X: the letters are stacked,
    // not turned.
    expectNear(texts[1].at, c.top + HxGeVector3d(-1.05, -5.25, 0));
    EXPECT_NEAR(texts[1].direction.x, 1, 1e-12);
    HxDbExtents extents;
    ASSERT_EQ(text.getGeomExtents(extents), Hoxa::eOk);
    // The box is as wide as the widest letter, "B", which reaches 1.05 to either side of the
    // column.
    expectNear(extents.minPoint(), c.top + HxGeVector3d(-1.05, -5.25, 0));
    expectNear(extents.maxPoint(), c.top + HxGeVector3d(1.05, 0, 0));
  }

  // Turned a quarter round, the column runs along X.
  HxDbText turned({0, 0, 0}, "AB", kHeight, M_PI / 2);
  turned.setTextStyle(vertical);
  TextRecorder recorder;
  ASSERT_TRUE(turned.worldDraw(&recorder));
  ASSERT_EQ(recorder.texts().size(), 2u);
  // A quarter turn takes (x, y) to (-y, x), so the second letter's (-1.05, -5.25) from the upright
  // column becomes (5.25, -1.05).
  expectNear(recorder.texts()[1].at, {5.25, -1.05, 0});
}

TEST(TextDrawing, WidthsAreCountedInCharactersAfterTheirEscapes) {
  // Each string is as long as "AB" once its escapes are read: centred on
  // x = 10 it starts at 8.05 whatever its length in bytes.
  const struct {
    const char* text;
    const char* sent;  // what goes to the sink: escapes read, written back unambiguously
    // Width in font units once the escapes are read, summed by character. Underline switches add
    // nothing, and the two bytes of a UTF-8 letter count as one character.
    double units;
  } cases[] = {
      {"AB", "AB", 39},
      {"%%dAB", "\\U+00B0AB", 14 + 39},
      {"A%%%B", "A\\U+0025B", 18 + 24 + 21},
      {"\\U+0041B", "AB", 39},
      {"%%065B", "AB", 39},
      {"%%uAB%%u", "AB", 39},
      {"A\xC3\x89", "A\\U+00C9", 18 + 19},  // UTF-8 É
      {"A\xC9", "A\\U+00C9", 18 + 19},      // the same as a Latin-1 byte
      {"%%cA", "\\U+2205A", 22 + 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HxDbText text({0, 0, 0}, c.text, kHeight);
    text.setHorizontalMode(1);
    text.setAlignmentPoint({10, 0, 0});
    TextRecorder recorder;
    ASSERT_TRUE(text.worldDraw(&recorder));
    const std::vector<Call> texts = recorder.texts();
    ASSERT_EQ(texts.size(), 1u);
    // A percent sign goes out as \U+0025 so that the sink cannot take it for the start of another
    // escape.
    EXPECT_EQ(texts[0].text, c.sent);
    // Centring shows the width without asking for it. "%%dAB" has 53 units, so it is 5.3 long and
    // starts at 10 - 2.65 = 7.35.
    EXPECT_NEAR(texts[0].at.x, 10 - c.units * 0.1 / 2, 1e-9);
  }
}

TEST(TextDrawing, UnderlinesAndObliqueTextsAndAttributeTags) {
  // The underline is switched off before the space, yet the string still arrives as one text call;
  // the switches affect the polylines alone.
  HxDbText text({0, 0, 0}, "%%uAB%%u I", kHeight);
  text.setOblique(0.25);
  text.setWidthFactor(0.5);
  TextRecorder recorder;
  ASSERT_TRUE(text.worldDraw(&recorder));
  ASSERT_EQ(recorder.texts().size(), 1u);
  EXPECT_EQ(recorder.texts()[0].oblique, 0.25);
  EXPECT_EQ(recorder.texts()[0].widthFactor, 0.5);
  // The underline runs under "AB" only, leaning with the glyphs.
  const std::vector<Call> lines = recorder.polylines();
  ASSERT_EQ(lines.size(), 1u);
  // The line lies 0.42 below the baseline. Leaning by 0.25 radians shifts a point below the
  // baseline to the left, by 0.42 * tan(0.25), about 0.107, and both ends move alike.
  const double drop = -0.2 * kHeight;
  expectNear(lines[0].points[0], {drop * std::tan(0.25), drop, 0});
  expectNear(lines[0].points[1], {3.9 * 0.5 + drop * std::tan(0.25), drop, 0});

  // An attribute definition shows its tag, justified like any text.
  HxDbAttributeDefinition definition;
  definition.setPosition({0, 0, 0});
  definition.setHeight(kHeight);
  definition.setTag("AB");
  // The value differs from the tag on purpose: had it been drawn, the text and the width would
  // both come out wrong.
  definition.setTextString("value");
  definition.setHorizontalMode(2);
  definition.setAlignmentPoint({5, 0, 0});
  TextRecorder tagged;
  ASSERT_TRUE(definition.worldDraw(&tagged));
  ASSERT_EQ(tagged.texts().size(), 1u);
  EXPECT_EQ(tagged.texts()[0].text, "AB");
  EXPECT_NEAR(tagged.texts()[0].at.x, 5 - 3.9, 1e-9);
  // Its position follows the tag it shows.
  EXPECT_NEAR(definition.position().x, 5 - 3.9, 1e-9);
  definition.setTag("ABAB");
  // A new tag changes the width, so the start is worked out again at once, without a drawing: 5 -
  // 7.8 = -2.8.
  EXPECT_NEAR(definition.position().x, 5 - 7.8, 1e-9);
}

// One expected line of a multiline text: its string and the start of its baseline, measured from
// the location at the origin.
struct Line {
  std::string text;
  double x;
  double y;
};

// Draws one multiline text at the origin and returns its text calls. Pass a recorder through into
// to set its starting colour beforehand or to look at its polylines afterwards; without one a
// local recorder is used. The calls come back as copies, so they outlive it.
std::vector<Call> drawMText(const char* contents, double width, int16_t attachment, double spacing = 1.0,
                            TextRecorder* into = nullptr) {
  HxDbMText mtext;
  mtext.setLocation({0, 0, 0});
  mtext.setTextHeight(kHeight);
  mtext.setWidth(width);
  EXPECT_EQ(mtext.setAttachment(attachment), Hoxa::eOk);
  EXPECT_EQ(mtext.setLineSpacingFactor(spacing), Hoxa::eOk);
  mtext.setContents(contents);
  TextRecorder local;
  TextRecorder& recorder = into != nullptr ? *into : local;
  EXPECT_TRUE(mtext.worldDraw(&recorder));
  return recorder.texts();
}

// Compares every line's string and start, which covers breaking, justification and the reading of
// codes together. The space at which a line breaks belongs to neither line, so the strings below
// have no blanks at their ends.
TEST(TextDrawing, MultilineTextsWrapToTheirWidthAndHangFromTheirAttachment) {
  // Lines are 5/3 of the height (3.5) apart; the first baseline one height
  // below the top of the box.
  const struct {
    const char* name;
    const char* contents;
    // 0 means no wrapping. "AB AB" is 3.9 + 1.6 + 3.9 = 9.4 long, so it fits in 9.5 but not in 9,
    // and a space that does not break keeps it together even there.
    double width;
    // Numbered by rows from the top left: 1 is top left, 3 top right, 5 the middle and 9 bottom
    // right. Two lines make a box of 2.1 + 3.5 = 5.6, so from the middle the top is at 2.8 and the
    // baselines at 0.7 and -2.8.
    int16_t attachment;
    // Multiplies the distance between baselines, not the first drop: at 2 the lines are 7 apart,
    // at -2.1 and -9.1.
    double spacing;
    std::vector<Line> lines;
  } cases[] = {
      {"two words fit, the third wraps", "AB AB AB", 9.5, 1, 1, {{"AB AB", 0, -2.1}, {"AB", 0, -5.6}}},
      {"no two words fit", "AB AB AB", 9, 1, 1, {{"AB", 0, -2.1}, {"AB", 0, -5.6}, {"AB", 0, -9.1}}},
      {"a word longer than the width stands alone", "I ABABAB I", 4, 1, 1,
       {{"I", 0, -2.1}, {"ABABAB", 0, -5.6}, {"I", 0, -9.1}}},
      {"no width: only paragraphs break", "AB AB AB\\PI", 0, 1, 1, {{"AB AB AB", 0, -2.1}, {"I", 0, -5.6}}},
      {"a space that does not break", "AB\\~AB AB", 9, 1, 1, {{"AB\\U+00A0AB", 0, -2.1}, {"AB", 0, -5.6}}},
      {"bottom right", "AB\\PAB", 0, 9, 1, {{"AB", -3.9, 3.5}, {"AB", -3.9, 0}}},
      {"middle centre: shorter lines centred", "AB\\PI", 0, 5, 1, {{"AB", -1.95, 0.7}, {"I", -0.4, -2.8}}},
      {"top right of a wider box", "AB", 10, 3, 1, {{"AB", -3.9, -2.1}}},
      {"twice the spacing", "AB\\PAB", 0, 1, 2, {{"AB", 0, -2.1}, {"AB", 0, -9.1}}},
      {"a centred paragraph", "\\pxqc;AB\\PAB AB", 0, 1, 1, {{"AB", 2.75, -2.1}, {"AB AB", 0, -5.6}}},
      {"line breaks of every spelling", "AB\\XAB^JI\nI", 0, 1, 1,
       {{"AB", 0, -2.1}, {"AB", 0, -5.6}, {"I", 0, -9.1}, {"I", 0, -12.6}}},
      {"literal backslash and braces", "A\\\\B\\{\\}", 0, 1, 1, {{"A\\U+005CB{}", 0, -2.1}}},
      {"escapes and unknown codes", "%%d\\U+00C9\\Z", 0, 1, 1, {{"\\U+00B0\\U+00C9Z", 0, -2.1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Call> texts = drawMText(c.contents, c.width, c.attachment, c.spacing);
    // Has to stop the case here, because the loop indexes both lists by the same i.
    ASSERT_EQ(texts.size(), c.lines.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(texts[i].text, c.lines[i].text);
      EXPECT_NEAR(texts[i].at.x, c.lines[i].x, 1e-9);
      EXPECT_NEAR(texts[i].at.y, c.lines[i].y, 1e-9);
      EXPECT_EQ(texts[i].height, kHeight);
    }
  }
}

// One string runs through the codes for colour, height, width, slant, lines and stacks, and each
// run is checked for what it takes over from the run before. The braces end the colour and height
// of "B", while the width and slant set outside them last to the end of the text.
TEST(TextDrawing, MultilineFormatCodesChangeTheirRunOnly) {
  TextRecorder recorder;
  // The three "I" after the width code come out as a single run, since underline and overline do
  // not split it. At half width each is 0.4 long, so the run starts at 6.8 and the first stack at
  // 6.8 + 1.2 = 8.
  const std::vector<Call> texts =
      drawMText("A{\\C1;\\H2x;B}I\\W0.5;\\Q10;I\\LI\\l\\OI\\o\\S1/2;\\S1^2;", 0, 1, 1, &recorder);
  struct Run {
    const char* text;
    double x;
    // All runs share a baseline at -4.2, the height of "B", except the stacked parts: the upper is
    // raised by 0.55 of the full height and the lower dropped by 0.3.
    double y;
    double height;
    double widthFactor;
    int colour;
  };
  // B is twice as tall, so the line's first baseline drops to its height.
  const Run runs[] = {
      {"A", 0, -4.2, kHeight, 1, 256},
      {"B", 1.8, -4.2, 2 * kHeight, 1, 1},
      {"I", 1.8 + 4.2, -4.2, kHeight, 1, 256},
      {"III", 1.8 + 4.2 + 0.8, -4.2, kHeight, 0.5, 256},
      // Stacked: the upper part above the lower, each at 0.7 of the height.
      {"1", 6.8 + 1.2, -4.2 + 0.55 * kHeight, 0.7 * kHeight, 0.5, 256},
      {"2", 6.8 + 1.2, -4.2 - 0.3 * kHeight, 0.7 * kHeight, 0.5, 256},
      {"1", 6.8 + 1.2 + 0.7, -4.2 + 0.55 * kHeight, 0.7 * kHeight, 0.5, 256},
      {"2", 6.8 + 1.2 + 0.7, -4.2 - 0.3 * kHeight, 0.7 * kHeight, 0.5, 256},
  };
  ASSERT_EQ(texts.size(), std::size(runs));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].text, runs[i].text);
    EXPECT_NEAR(texts[i].at.x, runs[i].x, 1e-9);
    EXPECT_NEAR(texts[i].at.y, runs[i].y, 1e-9);
    EXPECT_NEAR(texts[i].height, runs[i].height, 1e-12);
    EXPECT_NEAR(texts[i].widthFactor, runs[i].widthFactor, 1e-12);
    EXPECT_EQ(texts[i].colour, runs[i].colour);
  }
  // The code gives the slant in degrees, the sink receives radians: 10 becomes about 0.1745.
  EXPECT_NEAR(texts[3].oblique, 10 * M_PI / 180, 1e-12);
  // The underline under the second I, the overline over the third, the bar
  // of the first fraction; the colour is the entity's again at the end.
  const std::vector<Call> lines = recorder.polylines();
  // The underline, the overline and one bar. The second stack is written with ^ instead of / and
  // gets no bar, otherwise there would be four.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[0].points[0].y, -4.2 - 0.2 * kHeight, 1e-9);
  EXPECT_NEAR(lines[1].points[0].y, -4.2 + 1.2 * kHeight, 1e-9);
  EXPECT_NEAR(lines[2].points[0].y, -4.2 + 0.45 * kHeight, 1e-9);
  // The bar is as long as the stacked digits are wide, 0.7, which is also the distance from the
  // first stack to the second.
  EXPECT_NEAR(lines[2].points[1].x - lines[2].points[0].x, 0.7, 1e-9);
  EXPECT_EQ(recorder.attributes()->color(), 256);
}

TEST(TextDrawing, MultilineColourCodesHoldToTheEndOfTheirGroup) {
  // Carries an index and a true colour at once, so the tests can tell whether both come back after
  // a code has replaced them.
  HxCmColor entityTrue(5);
  entityTrue.setTrueColor(0x123456);
  struct Run {
    const char* text;
    // A true colour code leaves the index as the entity had it, so after \c65280 on colour 2 the
    // run has index 2 and rgb 0x00FF00. An index code sets the index and drops the true colour,
    // which gives -1.
    int colour;
    std::int64_t rgb;
  };
  const struct {
    // Codes out of range are read and dropped without splitting the run: 16777216 is one more than
    // 24 bits can hold and 257 one more than the highest index, so "AAAA" stays one call.
    const char* name;
    const char* contents;
    HxCmColor entity;
    std::vector<Run> runs;
  } cases[] = {
      {"an index, to the end", "A\\C1;B", HxCmColor(256), {{"A", 256, -1}, {"B", 1, -1}}},
      {"an index, to the end of its group", "{\\C1;A}B", HxCmColor(256), {{"A", 1, -1}, {"B", 256, -1}}},
      {"by block and by layer", "\\C0;A\\C256;B", HxCmColor(3), {{"A", 0, -1}, {"B", 256, -1}}},
      // True colours are written blue first: 255 is red, 16711680 blue.
      {"true colours", "\\c255;A\\c16711680;B", HxCmColor(256), {{"A", 256, 0xFF0000}, {"B", 256, 0x0000FF}}},
      {"an index after a true colour", "\\c65280;A\\C3;B", HxCmColor(2), {{"A", 2, 0x00FF00}, {"B", 3, -1}}},
      {"an entity in a true colour gets it back", "A{\\C1;B}C", entityTrue,
       {{"A", 5, 0x123456}, {"B", 1, -1}, {"C", 5, 0x123456}}},
      {"codes that are no colour", "\\c;A\\c-1;A\\c16777216;A\\C257;A", HxCmColor(4), {{"AAAA", 4, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextRecorder recorder;
    // Must come before the drawing, because the colour found at its start is the one that groups
    // return to.
    recorder.startIn(c.entity);
    const std::vector<Call> texts = drawMText(c.contents, 0, 1, 1, &recorder);
    ASSERT_EQ(texts.size(), c.runs.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(texts[i].text, c.runs[i].text);
      EXPECT_EQ(texts[i].colour, c.runs[i].colour);
      EXPECT_EQ(texts[i].rgb, c.runs[i].rgb);
    }
    // The drawing has to leave the attributes as it found them, even when the last code stood
    // outside any group and held to the end.
    EXPECT_TRUE(recorder.attributes()->entityColor() == c.entity);
  }

  // Underlines and the bars of fractions are drawn in the colour of their run.
  TextRecorder recorder;
  // The group holds an underlined letter and a fraction, which gives two polylines. "B" stands
  // outside it and shows that the red ends with the brace.
  drawMText("{\\c255;\\LA\\l\\S1/2;}B", 0, 1, 1, &recorder);
  const std::vector<Call> lines = recorder.polylines();
  ASSERT_EQ(lines.size(), 2u);
  for (const Call& line : lines) EXPECT_EQ(line.rgb, 0xFF0000);
  EXPECT_EQ(recorder.texts().back().rgb, -1);
}

// The model-space entities of a fixture drawing, in order, each drawn by
// the callback while open.
void forEachFixtureEntity(const char* name, const std::function<void(const HxDbEntity&)>& visit) {
  std::string error;
  const std::unique_ptr<HxDbDatabase> database =
      hxfileReadDrawing((zxtest::dataDir() + "/fixtures/dxf/" + name).c_str(), {}, nullptr, &error);
  ASSERT_TRUE(database) << error;
  HxDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(hxdbOpenObject(model, database->modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(model->newIterator(it), Hoxa::eOk);
  for (; !it->done(); it->step()) {
    HxDbEntity* entity = nullptr;
    ASSERT_EQ(it->getEntity(entity, HxDb::kForRead), Hoxa::eOk);
    visit(*entity);
    entity->close();
  }
  delete it;
  model->close();
}

TEST(TextDrawing, MultilineTextsFlowDownwardsOnFillsAndIntoColumns) {
  // One check for each entity of the fixture, matched by position: the n-th lambda gets the n-th
  // text, so reordering either side breaks the pairing.
  std::vector<std::function<void(const HxDbMText&)>> checks = {
      [](const HxDbMText& mtext) {
        // Top to bottom: "AB" stands in the right-hand column (3.5 wide, its
        // middle 5.25 from the left), "C" in the left one.
        TextRecorder recorder;
        ASSERT_TRUE(mtext.worldDraw(&recorder));
        const std::vector<Call> texts = recorder.texts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text + texts[1].text + texts[2].text, "ABC");
        expectNear(texts[0].at, {5.25 - 0.9, 97.9, 0});
        // The second letter hangs one step of 3.15 below the first, centred on the same column:
        // 100 - 3.15 - 2.1 = 94.75.
        expectNear(texts[1].at, {5.25 - 1.05, 100 - 3.15 - 2.1, 0});
        EXPECT_NEAR(texts[2].at.y, 97.9, 1e-9);
        // Centred in the left column, whose middle is at 1.75, the letter has to start left of
        // that line.
        EXPECT_LT(texts[2].at.x, 1.75);
        HxDbExtents extents;
        ASSERT_EQ(mtext.getGeomExtents(extents), Hoxa::eOk);
        // Two columns of 3.5 make the box 7 wide, and the longer one, with two letters, makes it
        // 5.25 high.
        expectNear(extents.minPoint(), {0, 100 - 5.25, 0});
        expectNear(extents.maxPoint(), {7, 100, 0});
      },
      [](const HxDbMText& mtext) {
        // A red fill half a height around the box, drawn first, filled; the
        // entity's colour and outlines again for the text.
        TextRecorder recorder;
        ASSERT_TRUE(mtext.worldDraw(&recorder));
        ASSERT_GE(recorder.calls.size(), 2u);
        // Index 0 checks the order as well: a fill drawn after the text would cover it.
        const Call& fill = recorder.calls[0];
        ASSERT_EQ(fill.what, "polygon");
        EXPECT_EQ(fill.colour, 1);
        ASSERT_EQ(fill.points.size(), 4u);
        // The text's box runs from (20, 100) to (30, 97.9), one line high. Half a height, 1.05, is
        // added on each side, and the extents below take in that margin too.
        expectNear(fill.points[0], {18.95, 101.05, 0});
        expectNear(fill.points[2], {31.05, 96.85, 0});
        EXPECT_EQ(recorder.texts().at(0).colour, 256);
        EXPECT_EQ(recorder.attributes()->fillType(), 2);
        HxDbExtents extents;
        ASSERT_EQ(mtext.getGeomExtents(extents), Hoxa::eOk);
        expectNear(extents.minPoint(), {18.95, 96.85, 0});
        // A shaded drawing gets no fill: it would hide the text.
        TextRecorder shaded;
        shaded.setDrawingKind(HxGi::kShadedDrawing);
        ASSERT_TRUE(mtext.worldDraw(&shaded));
        EXPECT_TRUE(shaded.polygons().empty());
      },
      [](const HxDbMText& mtext) {
        // In the window's colour: only where the context knows it.
        TextRecorder unknown;
        ASSERT_TRUE(mtext.worldDraw(&unknown));
        EXPECT_TRUE(unknown.polygons().empty());
        TextRecorder recorder;
        // Set on a fresh recorder, so the run without a known background above cannot leave
        // anything behind in its calls.
        recorder.window = 0x102030;
        ASSERT_TRUE(mtext.worldDraw(&recorder));
        const std::vector<Call> fills = recorder.polygons();
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].rgb, 0x102030);
        // This fill has no margin: its corners are those of the box itself, 10 wide and 2.1 high.
        expectNear(fills[0].points[0], {40, 100, 0});
        expectNear(fills[0].points[2], {50, 97.9, 0});
        EXPECT_EQ(recorder.texts().at(0).rgb, -1);
      },
      [](const HxDbMText& mtext) {
        // Two static columns 4 tall, 15 apart: the second takes the rest.
        const std::vector<Line> lines = {{"AB AB", 0, 47.9}, {"AB", 15, 47.9}, {"I", 15, 44.4}};
        TextRecorder recorder;
        ASSERT_TRUE(mtext.worldDraw(&recorder));
        const std::vector<Call> texts = recorder.texts();
        ASSERT_EQ(texts.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
          EXPECT_EQ(texts[i].text, lines[i].text);
          expectNear(texts[i].at, {lines[i].x, lines[i].y, 0});
        }
      },
      [](const HxDbMText& mtext) {
        // Dynamic columns 4 wide, 5 apart, 6 then 10 tall.
        const std::vector<Line> lines = {{"AB", 0, 17.9}, {"AB", 0, 14.4}, {"AB", 5, 17.9}, {"AB", 5, 14.4}};
        TextRecorder recorder;
        ASSERT_TRUE(mtext.worldDraw(&recorder));
        const std::vector<Call> texts = recorder.texts();
        ASSERT_EQ(texts.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) expectNear(texts[i].at, {lines[i].x, lines[i].y, 0});
        HxDbExtents extents;
        ASSERT_EQ(mtext.getGeomExtents(extents), Hoxa::eOk);
        // The box takes the columns' own sizes, not the text's: the second ends at 5 + 4 = 9, and
        // the taller one reaches from 20 down to 10.
        expectNear(extents.minPoint(), {0, 10, 0});
        expectNear(extents.maxPoint(), {9, 20, 0});
      },
  };
  std::size_t k = 0;
  forEachFixtureEntity("mtext_layouts.dxf", [&](const HxDbEntity& entity) {
    SCOPED_TRACE(k);
    const auto* mtext = HxDbMText::cast(&entity);
    ASSERT_NE(mtext, nullptr);
    // Keeps the index in range if the fixture gains an entity. The count after the visits catches
    // the opposite case, including a fixture that could not be read.
    ASSERT_LT(k, checks.size());
    checks[k++](*mtext);
  });
  EXPECT_EQ(k, checks.size());
}

// No width is set, so the box is as wide as its widest line, 3.9, and 5.6 high for two lines.
// Attachment 5 puts its middle on the location, half of each to either side.
TEST(TextDrawing, MultilineExtentsAreTheBoxOnItsAttachment) {
  HxDbMText mtext;
  mtext.setLocation({10, 10, 0});
  mtext.setTextHeight(kHeight);
  mtext.setAttachment(5);
  mtext.setContents("AB\\PAB");
  HxDbExtents extents;
  ASSERT_EQ(mtext.getGeomExtents(extents), Hoxa::eOk);
  expectNear(extents.minPoint(), {10 - 1.95, 10 - 2.8, 0});
  expectNear(extents.maxPoint(), {10 + 1.95, 10 + 2.8, 0});
  // The setters refuse values out of range with an error; attachments start at 1, so 0 is not one
  // of them.
  EXPECT_EQ(mtext.setAttachment(0), Hoxa::eInvalidInput);
  EXPECT_EQ(mtext.setLineSpacingFactor(5), Hoxa::eInvalidInput);
  EXPECT_EQ(mtext.setLineSpacingStyle(3), Hoxa::eInvalidInput);
}

// Feeds broken or extreme codes and asserts no particular output, as even an empty result will do.
// What is drawn must have finite coordinates and a positive size, and the test has to come to an
// end.
TEST(TextDrawing, BadContentsDrawWhatTheyCanAndNeverRunAway) {
  const char* contents[] = {
      "{{{{{{AB", "}}}}AB", "\\", "\\H", "\\H;AB", "\\H-1;\\W0;\\Q90;\\T100;AB", "\\S", "\\S^;", "%%", "%%9999",
      "\\U+", "\\U+D800", "^", "\xFF\xFE\xC3", "\\pq", "\\C999;AB", "\\fArial|b1;AB\\F;",
  };
  for (const char* c : contents) {
    SCOPED_TRACE(c);
    // No wrapping, a width narrower than any letter, and an ordinary one. The tiny width tries the
    // case in which no word ever fits and the wrapping must still move on.
    for (const double width : {0.0, 0.001, 5.0}) {
      const std::vector<Call> texts = drawMText(c, width, 1);
      for (const Call& call : texts) {
        EXPECT_TRUE(std::isfinite(call.at.x) && std::isfinite(call.at.y));
        // Codes such as \H-1 and \W0 ask for sizes that are not positive, and these must not reach
        // the sink.
        EXPECT_GT(call.height, 0.0);
        EXPECT_GT(call.widthFactor, 0.0);
      }
    }
  }
}

// A style naming a TrueType file has its texts narrowed by 0.85, which multiplies the text's own
// width factor instead of replacing it.
TEST(TextDrawing, TrueTypeStylesAreDrawnNarrowerByTheStrokeFont) {
  HxDbDatabase db;
  // The capitals in the first extension show that it is recognised whatever its case.
  const char* fonts[2] = {"Arial.TTF", "romans.shx"};
  const HxDbObjectId ids[2] = {addStyle(db, "SANS", fonts[0]), addStyle(db, "STROKES", fonts[1])};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(fonts[i]);
    HxDbText text({0, 0, 0}, "AB", kHeight);
    text.setWidthFactor(2);
    text.setTextStyle(ids[i]);
    TextRecorder recorder;
    ASSERT_TRUE(text.worldDraw(&recorder));
    ASSERT_EQ(recorder.texts().size(), 1u);
    // With a factor of 2 on both texts, the TrueType style gives 2 * 0.85 = 1.7 and the stroke
    // font keeps 2.
    EXPECT_NEAR(recorder.texts()[0].widthFactor, i == 0 ? 2 * 0.85 : 2, 1e-12);
  }
}

}  // namespace
