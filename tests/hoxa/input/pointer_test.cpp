/*
 * Drives the drawing window's pointer and view functions and checks what reaches the caller:
 * picked points, tracked moves, scroll messages, the current viewport and the screen size. World
 * points are turned into pixels through the current view, fed back as pointer input, and the
 * answers are compared in user coordinates with a tolerance for pixel rounding. A view or
 * coordinate system therefore has to be set before a pixel is computed, and the input feeder
 * before the call that waits for input.
 */
#include <memory>
#include <vector>

#include "../view/view_fixture.h"

namespace {

using Pointer = ViewFixture;

// Pixels of the drawing window as the current view shows them.
POINT pixelOf(const HxGePoint3d& world) {
  double x = 0, y = 0;
  EXPECT_TRUE(hxviewWorldToPixel(world, x, y));
  return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
}

TEST_F(Pointer, PicksAndMovesArriveInUserCoordinatesOfTheView) {
  const double centre[3] = {10, 20, 0};
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RT3DPOINT, centre, RTREAL, 48.0, 0), RTNORM);
  const double origin[3] = {10, 0, 0};
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_o", RT3DPOINT, origin, 0), RTNORM);
  // The user origin sits at world (10,0), so world (16,26) has to come back as user (6,26).
  const POINT target = pixelOf({16, 26, 0});
  auto step = std::make_shared<int>(0);
  // Each call supplies one event and returns false once nothing is left. The pick answers
  // hds_getpoint; the move and the Return are left for the two hds_grread calls. The counter sits
  // behind a shared_ptr, so copies of the lambda advance the same step.
  hxcmdSetInputFeeder([step, target] {
    switch ((*step)++) {
      case 0: hxcmdPointerPicked(target.x, target.y); return true;
      case 1: hxcmdPointerMoved(target.x, target.y); return true;
      case 2: hxcmdTypeCharacter('\r'); return true;
      default: return false;
    }
  });
  hds_point picked;
  ASSERT_EQ(hds_getpoint(nullptr, "\nPoint: ", picked), RTNORM);
  int width = 0, height = 0;
  hxviewClientSize(width, height);
  const double pixelSize = 48.0 / height;  // a pick is at most a pixel off
  EXPECT_NEAR(picked[0], 6, pixelSize);
  EXPECT_NEAR(picked[1], 26, pixelSize);
  int type = 0;
  resbuf result{};
  ASSERT_EQ(hds_grread(1, &type, &result), RTNORM);
  EXPECT_EQ(type, 5);
  EXPECT_NEAR(result.value.point[0], 6, pixelSize);
  ASSERT_EQ(hds_grread(1, &type, &result), RTNORM);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(result.value.int16, 13);
}

TEST_F(Pointer, PicksInATurnedViewLandOnTheUcsPlane) {
  ASSERT_EQ(hds_command(RTSTR, "_vpoint", RTSTR, "1,-1,1", 0), RTNORM);
  const POINT target = pixelOf({2, 3, 0});
  double point[3];
  // One pixel matches a whole line of sight in the tilted view, so the depth comes from the plane
  // and must be exact; x and y carry the pixel rounding.
  hxviewPixelToUser(target.x, target.y, point);
  EXPECT_NEAR(point[2], 0, 1e-9);
  EXPECT_NEAR(point[0], 2, 0.1);
  EXPECT_NEAR(point[1], 3, 0.1);
}

// Remembers the scroll messages the drawing window gets.
std::vector<WPARAM>& heardScrolls() {
  static std::vector<WPARAM> heard;
  return heard;
}
WNDPROC& inner() {
  static WNDPROC procedure = nullptr;
  return procedure;
}
LRESULT listening(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL || message == WM_VSCROLL) heardScrolls().push_back(wParam);
  return CallWindowProc(inner(), window, message, wParam, lParam);
}

TEST_F(Pointer, ScrollingPansAndEndsWithEndScroll) {
  heardScrolls().clear();
  // The old procedure must be stored before listening is installed, because listening forwards
  // each message to it.
  inner() = reinterpret_cast<WNDPROC>(GetWindowLongPtr(drawing, GWLP_WNDPROC));
  SetWindowLongPtr(drawing, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&listening));
  hxviewScroll(true, 2);
  hxviewScroll(false, -1);
  SetWindowLongPtr(drawing, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(inner()));
  EXPECT_EQ(heardScrolls(), (std::vector<WPARAM>{SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL}));
  // Two steps right and one up, 0.9 each, move the centre from (6,4.5) to (7.8,5.4).
  EXPECT_POINT_NEAR(pointVar("VIEWCTR"), 6 + 2 * 0.9, 4.5 + 0.9, 0, 1e-9);
}

TEST_F(Pointer, AClickInAnotherViewportMakesItCurrent) {
  ASSERT_EQ(hds_command(RTSTR, "_vports", RTSTR, "2", RTSTR, "", 0), RTNORM);
  const std::vector<HxViewportInfo> list = hxviewViewports();
  ASSERT_EQ(list.size(), 2u);
  const HxViewportInfo& other = list[1];
  const int x = (other.visible.left + other.visible.right) / 2;
  const int y = (other.visible.top + other.visible.bottom) / 2;
  SendMessage(drawing, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
  EXPECT_EQ(intVar("CVPORT"), other.number);
}

TEST_F(Pointer, ResizingTheWindowChangesTheScreenSize) {
  MoveWindow(drawing, 0, 0, 300, 200, TRUE);
  double size[3];
  ASSERT_TRUE(HxSysVarRegistry::instance().getPoint("SCREENSIZE", size));
  EXPECT_EQ(size[0], 300);
  EXPECT_EQ(size[1], 200);
}

}  // namespace
