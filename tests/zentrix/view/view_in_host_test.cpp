/*
 * Runs the view code inside the host and compares the result with what the host itself reports and
 * shows on screen. The coverage tests set up tiled or floating viewports, paint through one fixed
 * sequence and then sample pixels along the border of the overlay. The remaining tests compare the
 * projection matrix with the host's own point mapping, provoke each failure of the projection, and
 * follow the cached paper viewport id. View state is shared between calls, so a test reads it
 * afresh or resets it after changing it.
 */
#include <cmath>

#include "../window/overlay_in_host.h"
#include "hoxa/sysvar.h"
#include "zentrix/view/paper_view.h"

namespace zentrix::testing {
namespace {

// A background no picture of the host uses, so that the overlay's area can
// be told apart on the screen.
constexpr COLORREF kClear = RGB(0, 200, 100);

class ViewInHost : public OverlayInHost {
 protected:
  void SetUp() override {
    OverlayInHost::SetUp();
    // Must stay the same colour as kClear, since the pixel checks recognise the overlay by it.
    setBackgroundColor({0, 200, 100});
  }

  // Call this after every change of viewport or zoom and before sampling pixels. The projection is
  // updated first because that moves the overlay; the host then repaints without its child
  // windows, so no old overlay pixels remain around the new place. SendMessage returns only when
  // the message has been handled, so the painting is done when this returns.
  void drawOverlayNow() {
    settle(300);
    updateProjection();
    // The overlay moves without repainting; the host repaints what it uncovered.
    RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_NOCHILDREN);
    applyClearColor();
    SendMessage(overlay, MSG_SET_VISIBLE, 1, 0);
    hxcmdSetDialogActive(true);  // paints at once
    SendMessage(overlay, WM_PAINT, 0, 0);
    hxcmdSetDialogActive(false);
  }

  // The overlay covers the rectangle exactly: its pixels show the frame,
  // the ones around it do not.
  void expectFrameExactlyOver(const RECT& r) {
    const RECT placed = overlayRect();
    // An overlay may start left of or above the client area, while the host's visible rectangle is
    // already cut there, so negative edges are raised to 0 before comparing.
    const RECT visible{std::max<LONG>(placed.left, 0), std::max<LONG>(placed.top, 0), placed.right, placed.bottom};
    EXPECT_EQ(visible.left, r.left);
    EXPECT_EQ(visible.top, r.top);
    EXPECT_EQ(visible.right, r.right);
    EXPECT_EQ(visible.bottom, r.bottom);
    RECT client{};
    GetClientRect(host, &client);
    // The right and bottom edges of a RECT are exclusive: the last covered column is right - 1,
    // and right itself is the first one outside.
    const POINT inside[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}};
    for (const POINT& p : inside) EXPECT_EQ(hostPixel(p.x, p.y), kClear) << p.x << "," << p.y;
    const POINT outside[] = {{r.left - 1, r.top}, {r.right, r.top}, {r.left, r.top - 1}, {r.left, r.bottom}};
    for (const POINT& p : outside) {
      // A rectangle touching the window's edge has no neighbouring pixel to read on that side.
      if (p.x < 0 || p.y < 0 || p.x >= client.right || p.y >= client.bottom) continue;
      EXPECT_NE(hostPixel(p.x, p.y), kClear) << p.x << "," << p.y;
    }
  }

  // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failure
  // here.
  static void setInt(const char* name, int value) {
    resbuf v{};
    v.type = RTSHORT;
    v.value.int16 = static_cast<int16_t>(value);
    ASSERT_EQ(hds_setvar(name, &v), RTNORM) << name;
  }

  // Leaves the host in paper space with two floating viewports side by side, x 1 to 5 and x 6 to
  // 11, both y 1 to 8. Callers switch to model space themselves.
  void makeLayout() {
    setInt("TILEMODE", 0);
    const double a[3] = {1, 1, 0}, b[3] = {5, 8, 0}, c[3] = {6, 1, 0}, d[3] = {11, 8, 0};
    ASSERT_EQ(hds_command(RTSTR, "_mview", RT3DPOINT, a, RT3DPOINT, b, 0), RTNORM);
    ASSERT_EQ(hds_command(RTSTR, "_mview", RT3DPOINT, c, RT3DPOINT, d, 0), RTNORM);
  }
};

TEST_F(ViewInHost, TheOverlayCoversTheCurrentTiledViewport) {
  const struct {
    int count;
    int current;
  } layouts[] = {{1, 2}, {2, 2}, {2, 3}, {4, 2}, {4, 5}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(std::to_string(layout.count) + " viewports, current " + std::to_string(layout.current));
    ASSERT_TRUE(hxviewSetTiledConfiguration(layout.count));
    ASSERT_TRUE(hxviewSetCurrentViewport(layout.current));
    drawOverlayNow();
    // The first entry has to be the current viewport; the number check guards this before its
    // rectangle is trusted.
    const HxViewportInfo current = hxviewViewports().front();
    ASSERT_EQ(current.number, layout.current);
    expectFrameExactlyOver(current.visible);
  }
}

TEST_F(ViewInHost, TheOverlayCoversAFloatingViewportAlsoWhenPartlyScrolledOut) {
  makeLayout();
  ASSERT_EQ(hds_command(RTSTR, "_mspace", 0), RTNORM);
  drawOverlayNow();
  expectFrameExactlyOver(hxviewViewports().front().visible);

  // The paper zoomed so that viewport 2 reaches past the window's left edge.
  ASSERT_EQ(hds_command(RTSTR, "_pspace", 0), RTNORM);
  const double centre[3] = {8.5, 4.5, 0};
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RT3DPOINT, centre, RTREAL, 6.0, 0), RTNORM);
  ASSERT_EQ(hds_command(RTSTR, "_mspace", 0), RTNORM);
  ASSERT_TRUE(hxviewSetCurrentViewport(2));
  drawOverlayNow();
  const HxViewportInfo cut = hxviewViewports().front();
  // Makes sure the zoom really pushed the viewport past the edge; otherwise the check below would
  // only repeat the uncut case.
  ASSERT_LT(cut.full.left, 0);
  expectFrameExactlyOver(cut.visible);
}

TEST_F(ViewInHost, TheProjectionPutsWorldPointsWhereTheHostShowsThem) {
  // The temporary array lives until the end of the full expression, so its pointer stays valid
  // during the command.
  ASSERT_EQ(hds_command(RTSTR, "_vpoint", RT3DPOINT, std::array<double, 3>{1, -2, 1.5}.data(), 0), RTNORM);
  updateProjection();
  RECT client{};
  GetClientRect(host, &client);
  GLdouble projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  const HxGePoint3d points[] = {{0, 0, 0}, {3, 1, 2}, {-4, 5, -1}};
  for (const HxGePoint3d& p : points) {
    double clip[4] = {0, 0, 0, 0};
    const double in[4] = {p.x, p.y, p.z, 1};
    for (int row = 0; row < 4; ++row) {
      // OpenGL stores matrices by column, so the element at a row and column k is at k * 4 + row.
      // The projection matrix alone must take world points to clip space, as no model-view matrix
      // is applied here.
      for (int k = 0; k < 4; ++k) clip[row] += projection[k * 4 + row] * in[k];
    }
    // Clip coordinates from -1 to 1 are spread over the client area, so 0 falls in the middle.
    // Rows count downwards in the window, hence the reversed sign for y.
    const double pixelX = (clip[0] / clip[3] + 1) / 2 * client.right;
    const double pixelY = (1 - clip[1] / clip[3]) / 2 * client.bottom;
    double hostX = 0, hostY = 0;
    ASSERT_TRUE(hxviewWorldToPixel(p, hostX, hostY));
    // The host lights the pixel nearest to a point, OpenGL the one whose
    // square holds it: half a pixel right and down, both light the same
    // (within what the single-precision matrix holds).
    EXPECT_NEAR(pixelX, hostX + 0.5, 1e-3) << p.x << "," << p.y << "," << p.z;
    EXPECT_NEAR(pixelY, hostY + 0.5, 1e-3) << p.x << "," << p.y << "," << p.z;
    EXPECT_LT(std::fabs(clip[2] / clip[3]), 1.0) << "inside the depth range";
  }
}

TEST_F(ViewInHost, ViewRecordFollowsTheHostAndFailuresAreReported) {
  ASSERT_EQ(hds_command(RTSTR, "_ucs", RTSTR, "_o", RT3DPOINT, std::array<double, 3>{10, 20, 30}.data(), 0),
            RTNORM);
  readViewFromHost();
  const ViewState& state = viewState();
  EXPECT_NEAR(state.viewDirection.x, 0, 1e-12) << "a direction does not move with the user origin";
  EXPECT_NEAR(state.viewDirection.z, 1, 1e-12);

  Matrix4 projection{};
  // Each failure is provoked alone: the record is read again from the host before the next field
  // is spoiled, and the last read shows that the projection recovers.
  viewState().screenSize.y = 0;
  EXPECT_EQ(computeProjection(projection), kNoScreenHeight);
  readViewFromHost();
  viewState().viewDirection = HxGeVector3d(0, 0, 0);
  EXPECT_EQ(computeProjection(projection), kNoViewDirection);
  readViewFromHost();
  EXPECT_EQ(computeProjection(projection), kProjectionOk);
}

TEST_F(ViewInHost, ThePaperViewportIsFoundOnceAndForgottenWithTheDrawing) {
  EXPECT_TRUE(paperViewportId().isNull());
  makeLayout();
  // The lookup above ran before the layout existed, so what it left behind is dropped before
  // searching again. A successful lookup stores the id in the view state, and the next reset must
  // clear it.
  resetViewTransient();
  const HxDbObjectId paper = paperViewportId();
  ASSERT_FALSE(paper.isNull());
  EXPECT_EQ(viewState().paperViewportId, paper);
  resetViewTransient();
  EXPECT_TRUE(viewState().paperViewportId.isNull());
}

}  // namespace
}  // namespace zentrix::testing
