// String tables, dialog templates and cursors of resource instances.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform_fixture.h"

namespace {

// Holds one reference to the test library during a test. The platform is reset before the library
// is loaded, and the library is released before the closing reset.
class InstanceResources : public FreshPlatform {
 protected:
  void SetUp() override {
    FreshPlatform::SetUp();
    library = LoadLibrary("testres.dll");
    ASSERT_NE(library, nullptr);
  }
  void TearDown() override {
    FreeLibrary(library);
    FreshPlatform::TearDown();
  }
  HINSTANCE library = nullptr;
};

// The buffer size includes the terminator, while the returned count leaves it out. "Hello" thus
// needs 6 bytes; with 5 the result is "Hell" and 4.
TEST_F(InstanceResources, LoadStringCopiesTruncatesAndTerminates) {
  struct Case {
    UINT id;
    int bufferSize;
    const char* expected;
  };
  const Case cases[] = {
      {1, 64, "Hello"},
      {1, 6, "Hello"},   // exactly fits with its terminator
      {1, 5, "Hell"},    // one short: cut, still terminated
      {1, 1, ""},
      {2, 10, "A text th"},
      {3, 64, ""},       // an entry without text is no string
      {4, 64, ""},       // no such id
      {7, 64, "Seven"},
  };
  for (const Case& c : cases) {
    // Larger than the biggest size in the table, 64, so the byte just behind the stated size
    // exists and can be checked for its '#'.
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    const int copied = LoadString(library, c.id, buffer, c.bufferSize);
    EXPECT_STREQ(buffer, c.expected) << "id " << c.id << " size " << c.bufferSize;
    EXPECT_EQ(copied, static_cast<int>(std::strlen(c.expected))) << "id " << c.id << " size " << c.bufferSize;
    EXPECT_EQ(buffer[c.bufferSize], '#') << "wrote past the buffer";
  }
  char untouched[4] = "abc";
  // With size 0 there is not even room for a terminator, so the old text must stay.
  EXPECT_EQ(LoadString(library, 1, untouched, 0), 0);
  EXPECT_STREQ(untouched, "abc");
  EXPECT_EQ(LoadString(library, 1, nullptr, 10), 0);
}

TEST_F(InstanceResources, InstancesWithoutATableOfTheirOwnHaveNoResources) {
  // testres_bare depends on testres: looking the table up on its handle also
  // finds testres's table, which must not count as the bare library's.
  HMODULE bare = LoadLibrary("testres_bare.dll");
  ASSERT_NE(bare, nullptr);
  // Starts with old text to show that a failed load empties the buffer rather than leaving it.
  char buffer[16] = "stale";
  EXPECT_EQ(LoadString(bare, 1, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(FindDialogTemplate(bare, 100), nullptr);
  EXPECT_EQ(LoadCursor(bare, 107), nullptr);
  EXPECT_TRUE(FreeLibrary(bare));

  EXPECT_EQ(LoadString(nullptr, 1, buffer, sizeof buffer), 0) << "the test program has no table";
  EXPECT_EQ(LoadString(reinterpret_cast<HINSTANCE>(0x40), 1, buffer, sizeof buffer), 0);
}

TEST_F(InstanceResources, ResourcesGoAwayWithTheLibrary) {
  // A second load of the same library adds a reference, so both this one and the fixture's must be
  // released before the resources disappear.
  HINSTANCE extra = LoadLibrary("testres.dll");
  char buffer[16];
  EXPECT_EQ(LoadString(extra, 1, buffer, sizeof buffer), 5);
  FreeLibrary(extra);
  FreeLibrary(library);
  // The handle is stale here, and the lookups must recognise that instead of reading the unloaded
  // table.
  EXPECT_EQ(LoadString(library, 1, buffer, sizeof buffer), 0);
  EXPECT_EQ(FindDialogTemplate(library, 100), nullptr);
  // Loaded again also for TearDown, which releases this member.
  library = LoadLibrary("testres.dll");
  EXPECT_EQ(LoadString(library, 1, buffer, sizeof buffer), 5) << "and come back when it is loaded again";
}

TEST_F(InstanceResources, DialogTemplatesByIdAndBrokenOnesRefused) {
  const DialogTemplate* choices = FindDialogTemplate(library, 100);
  ASSERT_NE(choices, nullptr);
  EXPECT_STREQ(choices->caption, "Choices");
  EXPECT_EQ(choices->controlCount, 8);
  EXPECT_EQ(FindDialogTemplate(library, 999), nullptr);
  EXPECT_EQ(FindDialogTemplate(library, 102), nullptr) << "claims controls it does not have";
  // A refused template makes the dialog call return -1 at once, without a dialog being run.
  EXPECT_EQ(DialogBoxParam(library, 102, nullptr, nullptr, 0), -1);
}

TEST_F(InstanceResources, CursorsFromResourcesKeepTheirImage) {
  HCURSOR cursor = LoadCursor(library, 107);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(LoadCursor(library, 107), cursor) << "loaded once, shared after";
  EXPECT_EQ(CursorResourceId(cursor), 107u);
  CursorImage image;
  ASSERT_TRUE(pfGetCursorImage(cursor, &image));
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 4);
  EXPECT_EQ(image.hotX, 1);
  EXPECT_EQ(image.hotY, 2);
  // One string per row and one character per pixel: four strings of four characters match the
  // width and height of 4.
  EXPECT_EQ(image.rows, (std::vector<std::string>{"#o..", "#oo.", "#ooo", "x###"}));
  EXPECT_EQ(LoadCursor(library, 108), nullptr) << "a row is too short";
  EXPECT_EQ(LoadCursor(library, 109), nullptr);
}

TEST_F(InstanceResources, SystemCursorsCurrentCursorAndDisplayCount) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(arrow, wait);
  EXPECT_EQ(LoadCursor(nullptr, IDC_WAIT), wait);
  EXPECT_EQ(LoadCursor(nullptr, 4711), nullptr);
  // System cursors carry resource id 0 and have no image to hand out, unlike those loaded from a
  // library.
  EXPECT_EQ(CursorResourceId(wait), 0u);
  CursorImage image;
  EXPECT_FALSE(pfGetCursorImage(wait, &image));

  EXPECT_EQ(GetCursor(), arrow) << "the arrow until someone sets another";
  HCURSOR own = LoadCursor(library, 107);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(SetCursor(own), wait);
  EXPECT_EQ(GetCursor(), own);
  // An unknown handle is refused and the current cursor stays. Null, by contrast, is a valid
  // choice two calls later: it returns the old cursor and leaves none set.
  EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(0x99)), nullptr) << "not a cursor";
  EXPECT_EQ(GetCursor(), own);
  EXPECT_EQ(SetCursor(nullptr), own);
  EXPECT_EQ(GetCursor(), nullptr);

  // The calls return the new display count, which starts at 0, goes down with FALSE and up with
  // TRUE, and may pass zero in both directions.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_EQ(ShowCursor(TRUE), 1);

  pfResetForTests();
  EXPECT_EQ(GetCursor(), arrow);
  // The count stood at 1 before the reset, so a result of 1 rather than 2 shows that it went back
  // to 0.
  EXPECT_EQ(ShowCursor(TRUE), 1);
}

TEST_F(InstanceResources, SetCursorPosMovesThePointerWithinTheScreen) {
  ASSERT_TRUE(SetCursorPos(120, 80));
  POINT p{};
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 120);
  EXPECT_EQ(p.y, 80);
  // Positions off the screen are moved to the nearest edge: on the fixture's 800 by 600 screen,
  // (5000, -3) becomes (799, 0).
  SetCursorPos(5000, -3);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, pfScreenWidth() - 1);
  EXPECT_EQ(p.y, 0);
  EXPECT_FALSE(GetCursorPos(nullptr));
}

}  // namespace
