/*
 * Checks which parts of a window can be seen on screen, given as a list of rectangles. The
 * calculation starts from the window or its client area and cuts away what lies outside its
 * ancestors or beneath windows that clip it. Styles, stacking order and visibility decide what
 * clips, so the tests change one of these at a time and probe single points or the total area.
 */
#include <algorithm>

#include "internal/layers.h"
#include "window_test_support.h"

using namespace wintest;

namespace {
class VisibleRectsTest : public WindowTest {};

long area(const std::vector<RECT>& rects) {
  long total = 0;
  // Overlapping rectangles would count twice, so an exact total also speaks for pieces that do not
  // overlap.
  for (const RECT& r : rects) total += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
  return total;
}

bool covers(const std::vector<RECT>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(), [&](const RECT& r) { return pf::pointInRect(r, x, y); });
}
}  // namespace

TEST_F(VisibleRectsTest, RectangleHelpers) {
  std::vector<RECT> pieces;
  // The hole lies strictly inside, so a piece remains on each side of it: 100 minus 9 is 91.
  pf::subtractRect(RECT{0, 0, 10, 10}, RECT{3, 3, 6, 6}, pieces);
  EXPECT_EQ(pieces.size(), 4u);
  EXPECT_EQ(area(pieces), 91);
  pieces.clear();
  pf::subtractRect(RECT{0, 0, 10, 10}, RECT{20, 20, 30, 30}, pieces);
  EXPECT_EQ(area(pieces), 100);
  pieces.clear();
  pf::subtractRect(RECT{0, 0, 10, 10}, RECT{-5, -5, 15, 15}, pieces);
  EXPECT_TRUE(pieces.empty());
  // The two rectangles only touch at x = 5, and an intersection of zero width counts as empty.
  EXPECT_TRUE(pf::rectEmpty(pf::intersectRects(RECT{0, 0, 5, 5}, RECT{5, 0, 9, 5})));
  EXPECT_FALSE(pf::pointInRect(RECT{0, 0, 5, 5}, 5, 0)) << "right edge excluded";
}

TEST_F(VisibleRectsTest, ClippingFollowsStylesAndOrder) {
  HWND host = makeTopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND overlay = makeChild(host, {50, 50, 250, 150}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_TOPMOST);
  HWND sibling = makeChild(host, {0, 0, 100, 100}, WS_CHILD | WS_VISIBLE);
  HWND cover = makeTopLevel({180, 0, 300, 300});

  const auto hostRects = pf::visibleScreenRects(host, true);
  EXPECT_FALSE(covers(hostRects, 60, 60)) << "clip children";
  EXPECT_FALSE(covers(hostRects, 190, 10)) << "under a top-level window in front";
  // The overlay ends at y 150 and the sibling at 100, so nothing covers this point.
  EXPECT_TRUE(covers(hostRects, 10, 190));

  const auto overlayRects = pf::visibleScreenRects(overlay, true);
  // The overlay runs from x 50 to 250. The parent cuts it at 200 and the window in front at 180,
  // which leaves 130 by 100.
  EXPECT_EQ(area(overlayRects), 130L * 100) << "cut by the parent's client area and the window in front";
  const auto siblingRects = pf::visibleScreenRects(sibling, true);
  EXPECT_TRUE(covers(siblingRects, 60, 60)) << "without WS_CLIPSIBLINGS it draws over the topmost sibling";

  // This replaces the whole style, so the child and visible bits must be given again along with
  // the new one.
  SetWindowLongPtr(sibling, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  EXPECT_FALSE(covers(pf::visibleScreenRects(sibling, true), 60, 60));
  ShowWindow(overlay, SW_HIDE);
  EXPECT_TRUE(pf::visibleScreenRects(overlay, true).empty());
  EXPECT_TRUE(covers(pf::visibleScreenRects(sibling, true), 60, 60));
  ShowWindow(host, SW_HIDE);
  EXPECT_TRUE(pf::visibleScreenRects(sibling, true).empty()) << "a hidden ancestor hides it";
  DestroyWindow(cover);
  // A destroyed window yields an empty list, just as a hidden one does.
  EXPECT_TRUE(pf::visibleScreenRects(cover, true).empty());
}

TEST_F(VisibleRectsTest, TheWholeWindowIncludesTheCaption) {
  HWND top = makeTopLevel({10, 10, 110, 110}, WS_POPUP | WS_VISIBLE | WS_CAPTION);
  EXPECT_EQ(area(pf::visibleScreenRects(top, false)), 100L * 100);
  // The 20-pixel caption is outside the client area, which leaves 80 of the 100 rows.
  EXPECT_EQ(area(pf::visibleScreenRects(top, true)), 100L * 80);
  EXPECT_TRUE(pf::windowIsLive(GetDesktopWindow()));
}

TEST_F(VisibleRectsTest, ATransparentChildClipsNothingAway) {
  HWND host = makeTopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND overlay = makeChild(host, {0, 0, 200, 200}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                           WS_EX_TOPMOST | WS_EX_TRANSPARENT);
  HWND sibling = makeChild(host, {0, 0, 100, 100}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  // Only the transparent overlay lies over this point, so the host keeps it despite
  // WS_CLIPCHILDREN.
  EXPECT_TRUE(covers(pf::visibleScreenRects(host, true), 150, 150)) << "the parent paints beneath it";
  EXPECT_FALSE(covers(pf::visibleScreenRects(host, true), 60, 60)) << "an opaque child still clips";
  // The sibling clips its siblings and the overlay is in front, yet nothing is cut because the
  // overlay is transparent.
  EXPECT_TRUE(covers(pf::visibleScreenRects(sibling, true), 60, 60)) << "so does a sibling behind it";
  EXPECT_TRUE(covers(pf::visibleScreenRects(overlay, true), 60, 60));
}
