// The break key ends a long picture: a few blocks that expand to thousands of
// lines, placed three times, stop being drawn once Escape is pressed, the
// command ends cancelled, and the next command draws it all.
#include <string>

#include "hoxa/db_block_reference.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_faces.h"
#include "picture_fixture.h"

namespace {

class BreakKey : public Picture {
 protected:
  // Blocks B0 … B13, each placing the next twice, the last a red line from
  // (0,0) to (1,1): 2^13 copies of the line, many times the questions
  // between two looks for the key. Model space places B0 at x = 0, 3 and 6.
  void SetUp() override {
    Picture::SetUp();
    HxDbObjectId next;
    for (int level = 13; level >= 0; --level) {
      HxDbBlockTable* table = nullptr;
      ASSERT_EQ(db.getBlockTable(table, HxDb::kForWrite), Hoxa::eOk);
      auto* block = new HxDbBlockTableRecord();
      block->setName(("B" + std::to_string(level)).c_str());
      HxDbObjectId id;
      ASSERT_EQ(table->add(id, block), Hoxa::eOk);
      if (next.isNull()) {
        auto* line = new HxDbLine(HxGePoint3d(0, 0, 0), HxGePoint3d(1, 1, 0));
        line->setColorIndex(1);
        ASSERT_EQ(block->appendHxDbEntity(line), Hoxa::eOk);
        line->close();
      }
      for (int copy = 0; !next.isNull() && copy < 2; ++copy) {
        auto* reference = new HxDbBlockReference(HxGePoint3d(0, 0, 0), next);
        ASSERT_EQ(block->appendHxDbEntity(reference), Hoxa::eOk);
        reference->close();
      }
      block->close();
      table->close();
      next = id;
    }
    for (double x : {0.0, 3.0, 6.0}) add(new HxDbBlockReference(HxGePoint3d(x, 0, 0), next), 1);
    hxcmdTypeText("ZOOM\nE\n");
    repaint();
    hxcmdClearTextScreen();
  }

  // Whether the line of the reference at x shows.
  bool drawn(double x) { return shows({x + 0.5, 0.5, 0}, kRed); }

  // Blanks the picture, so that what the next paint leaves out shows.
  void blankPicture() {
    HDC dc = GetDC(drawing);
    RECT client{};
    GetClientRect(drawing, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(drawing, dc);
    ASSERT_FALSE(drawn(0.0));
  }

  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(BreakKey, EscapeEndsTheCommandsThatDrawTheWholeDrawing) {
  const struct {
    const char* typed;
    const char* cancelled;  // how the text screen ends
  } cases[] = {
      {"REGEN\n", "REGEN\nRegenerating model.\n*Cancel*\nCommand: "},
      {"HIDE\n", "HIDE\nRegenerating model.\n*Cancel*\nCommand: "},
      {"REGENALL\n", "REGENALL\nRegenerating model.\n*Cancel*\nCommand: "},
      {"REDRAW\n", "REDRAW\n*Cancel*\nCommand: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    blankPicture();
    hxcmdClearTextScreen();
    // Pressed before the command starts, still waiting when it draws.
    pfInjectKeystroke('\x1b');
    hxcmdTypeText(c.typed);
    const std::string cancelled = hxcmdTextScreen();
    EXPECT_TRUE(cancelled.ends_with(c.cancelled)) << cancelled;
    EXPECT_FALSE(drawn(6.0)) << "stopped within the first reference";
    pfPumpMessages();
    EXPECT_EQ(hxcmdTextScreen(), cancelled) << "the key was taken whole: no second *Cancel*";

    // The command line goes on, and the next command draws everything.
    hxcmdTypeText(c.typed);
    pfPumpMessages();
    EXPECT_EQ(count(hxcmdTextScreen(), "*Cancel*"), 1u) << hxcmdTextScreen();
    EXPECT_TRUE(drawn(0.0) && drawn(3.0) && drawn(6.0));
  }
}

TEST_F(BreakKey, HideStoppedLeavesTheViewAsItWas) {
  // A face above the first reference's line hides it in hidden lines only.
  add(new HxDbFace({0.2, 0.2, 1}, {0.8, 0.2, 1}, {0.8, 0.8, 1}, {0.2, 0.8, 1}), 3);
  pfInjectKeystroke('\x1b');
  hxcmdTypeText("HIDE\n");
  blankPicture();
  hxcmdTypeText("REDRAW\n");
  pfPumpMessages();
  EXPECT_TRUE(drawn(0.0)) << "a wireframe still";

  hxcmdTypeText("HIDE\n");
  pfPumpMessages();
  EXPECT_FALSE(drawn(0.0)) << "hidden lines when HIDE runs to its end";
  EXPECT_TRUE(drawn(6.0));
}

TEST_F(BreakKey, EscapeAtTheCommandPromptIsNotKeptForTheNextCommand) {
  pfInjectKeystroke('\x1b');
  pfPumpMessages();
  EXPECT_TRUE(hxcmdTextScreen().ends_with("*Cancel*\nCommand: ")) << hxcmdTextScreen();
  blankPicture();
  hxcmdTypeText("REGEN\n");
  pfPumpMessages();
  EXPECT_EQ(count(hxcmdTextScreen(), "*Cancel*"), 1u) << hxcmdTextScreen();
  EXPECT_TRUE(drawn(0.0) && drawn(3.0) && drawn(6.0));
}

// A picture painted between commands (after ZOOM, or the window uncovered)
// stops too; the command line then hears of the key as typed at its prompt.
TEST_F(BreakKey, EscapeStopsAPictureBetweenCommands) {
  blankPicture();
  pfInjectKeystroke('\x1b');
  InvalidateRect(drawing, nullptr, FALSE);
  UpdateWindow(drawing);
  EXPECT_FALSE(drawn(6.0));
  EXPECT_EQ(hxcmdTextScreen(), "");
  pfPumpMessages();
  EXPECT_EQ(hxcmdTextScreen(), "*Cancel*\nCommand: ");

  hxcmdTypeText("REGEN\n");
  pfPumpMessages();
  EXPECT_EQ(count(hxcmdTextScreen(), "*Cancel*"), 1u) << hxcmdTextScreen();
  EXPECT_TRUE(drawn(6.0));
}

}  // namespace
