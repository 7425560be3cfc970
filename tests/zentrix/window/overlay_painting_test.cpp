/*
 * Checks when the overlay paints and which mouse messages get past the module to the host. The
 * scene holds one square, so a logged draw stands for one frame. A WM_PAINT sent to the overlay
 * ends in a frame at once, a frame after a delay or none, and the tests tell these apart by
 * reading draws() and paintState() around steps of the virtual clock. The conditions are set
 * directly in the module's shared state, through viewState() and commandActivity().
 */
#include "overlay_in_host.h"

namespace zentrix::testing {
namespace {

class OverlayPainting : public OverlayInHost {
 protected:
  void SetUp() override {
    OverlayInHost::SetUp();
    addSquare("square", 0, 0, 1);
    settle(300);  // the paint that showing the overlay asked for
    log.clear();
  }

};

TEST_F(OverlayPainting, APaintWaitsForTheHostToPaintFirstAndThenDefers) {
  // Each try finds the host's paint still due and asks again 10 ms later.
  InvalidateRect(host, nullptr, FALSE);
  SendMessage(overlay, WM_PAINT, 0, 0);
  // Only the overlay's own messages are taken and the clock stands still, so the host's WM_PAINT
  // stays pending through all three rounds. Pumping every message here would let the host paint
  // and end the retries.
  for (int retry = 0; retry < 3; ++retry) {
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, overlay, 0, 0, PM_REMOVE)) << "retry " << retry;
    EXPECT_EQ(msg.message, MSG_RETRY_PAINT);
    DispatchMessage(&msg);
    EXPECT_EQ(draws(), 0);
    EXPECT_EQ(paintState(), kPaintIdle);
    SendMessage(overlay, WM_TIMER, 5, 0);  // the retry timer falling due
  }

  // Time running lets the host paint before the 10 ms are up.
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, overlay, 0, 0, PM_REMOVE));
  DispatchMessage(&msg);
  // The steps of 9 and 1 ms, then 49 and 1 ms, pin both delays exactly: the paint becomes deferred
  // at 10 ms and the square is drawn at 60 ms.
  pfAdvanceClock(9);
  EXPECT_EQ(paintState(), kPaintIdle);
  pfAdvanceClock(1);
  EXPECT_EQ(paintState(), kPaintDeferred) << "the host has painted; the overlay paints 50 ms later";
  EXPECT_EQ(draws(), 0);
  EXPECT_EQ(SendMessage(host, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)), 1) << "the host swallows moves meanwhile";
  EXPECT_EQ(SendMessage(host, WM_SETCURSOR, reinterpret_cast<WPARAM>(host), MAKELPARAM(HTCLIENT, 0)), 1);
  pfAdvanceClock(49);
  EXPECT_EQ(draws(), 0);
  pfAdvanceClock(1);
  EXPECT_EQ(draws(), 1);
  EXPECT_EQ(paintState(), kPaintIdle);
}

TEST_F(OverlayPainting, WhoPaintsDependsOnModeDialogsAndVisibility) {
  struct Case {
    const char* what;
    RenderMode mode;
    bool hostDialog;
    bool preferencesOpen;
    bool visible;
    bool hostPaints;
    int drawsAtOnce;
    // Counted from the same cleared log as drawsAtOnce: 1 and 1 is one immediate frame with no
    // second one after it, 0 and 1 is one deferred frame.
    int drawsLater;
  };
  const Case cases[] = {
      {"render mode defers", kRender, false, false, true, true, 0, 1},
      {"a host dialog paints at once", kRender, true, false, true, true, 1, 1},
      {"the preferences dialog paints at once", kRender, false, true, true, true, 1, 1},
      {"hidden-line mode never paints", kHiddenLine, false, false, true, true, 0, 0},
      {"hidden-line mode with a dialog", kHiddenLine, true, false, true, true, 0, 0},
      {"wireframe leaves the overlay inactive", kWireframe, false, false, true, true, 0, 0},
      {"a hidden overlay", kRender, false, false, false, true, 0, 0},
      {"the host window being hidden", kRender, false, false, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewState& state = viewState();
    // The mode has to be in place before activation is asked for, since the wireframe row expects
    // that request to leave the overlay inactive.
    state.mode = c.mode;
    state.activateOverlay(1);
    state.preferencesDialogOpen = c.preferencesOpen ? 1 : 0;
    hxcmdSetDialogActive(c.hostDialog);
    SendMessage(overlay, MSG_SET_VISIBLE, c.visible ? 1 : 0, 0);
    setHostPaintEnabled(c.hostPaints);
    // Cleared after the switches above, so that a frame they cause is not counted for the row.
    log.clear();

    SendMessage(overlay, WM_PAINT, 0, 0);
    EXPECT_EQ(draws(), c.drawsAtOnce);
    // Longer than the 50 ms deferral, so a deferred frame falls into its own row and the next row
    // starts idle.
    settle(100);
    EXPECT_EQ(draws(), c.drawsLater);
    EXPECT_EQ(paintState(), kPaintIdle);
  }
}

TEST_F(OverlayPainting, NothingIsPaintedInPaperSpaceOrWhileSuspended) {
  viewState().suspend();
  SendMessage(overlay, WM_PAINT, 0, 0);
  settle(100);
  EXPECT_EQ(draws(), 0);
  // Resumed first, so that paper space alone accounts for the missing frame below.
  viewState().resume();

  // The empty braces leave the short value at 0, which is what turns TILEMODE off.
  resbuf off{};
  off.type = RTSHORT;
  ASSERT_EQ(hds_setvar("TILEMODE", &off), RTNORM);  // a layout starts in paper space
  SendMessage(overlay, WM_PAINT, 0, 0);
  settle(100);
  EXPECT_EQ(draws(), 0);
}

TEST_F(OverlayPainting, OnlyTheEndOfScrollingSchedulesAPaint) {
  settle(300);
  log.clear();
  SendMessage(host, WM_HSCROLL, SB_THUMBTRACK, 0);
  EXPECT_EQ(viewState().projectionDirty, 0);
  settle(300);
  EXPECT_EQ(draws(), 0);

  SendMessage(host, WM_HSCROLL, SB_ENDSCROLL, 0);
  EXPECT_EQ(viewState().projectionDirty, 1);
  // Two delays follow each other, 200 ms after the end of scrolling and then the usual 50 ms
  // deferral: nothing at 199 ms, one frame by 250 ms.
  settle(199);
  EXPECT_EQ(draws(), 0);
  settle(1 + 50);
  EXPECT_EQ(draws(), 1);
  EXPECT_EQ(viewState().projectionDirty, 0) << "the paint recomputed the projection";

  commandActivity().manipulationCount = 1;
  EXPECT_EQ(SendMessage(host, WM_VSCROLL, SB_ENDSCROLL, 0), 0);
  EXPECT_EQ(viewState().projectionDirty, 0) << "scrolling is ignored during a manipulation";
}

// Sits below the module's procedure and notes what reaches the host.
std::vector<UINT>* reachedHost = nullptr;
WNDPROC hostOwnProcedure = nullptr;
// Notes left button presses only, and only while reachedHost is set, but passes every message on
// so that the host keeps working.
LRESULT recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (reachedHost != nullptr && message == WM_LBUTTONDOWN) reachedHost->push_back(message);
  return CallWindowProc(hostOwnProcedure, window, message, wParam, lParam);
}

TEST_F(OverlayPainting, DuringAManipulationOnlyClicksInsideTheOverlayReachTheHost) {
  // The module's procedure is taken off and put back on top of the recorder. Installed above the
  // module, the recorder would also see the clicks the module swallows.
  unsubclassHostWindow();
  hostOwnProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordingProcedure)));
  subclassHostWindow();
  std::vector<UINT> reached;
  reachedHost = &reached;

  MoveWindow(overlay, 20, 10, 100, 80, FALSE);
  commandActivity().manipulationCount = 1;
  struct Click {
    int x, y;
    bool reaches;
  };
  // The overlay covers x 20 to 119 and y 10 to 89. Its first column, x = 20, is expected to count
  // as outside, while the last pixel, 119,89, counts as inside.
  const Click clicks[] = {{50, 50, true}, {5, 50, false}, {20, 50, false}, {119, 89, true}, {120, 50, false}};
  for (const Click& click : clicks) {
    reached.clear();
    SendMessage(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
    EXPECT_EQ(reached.size(), click.reaches ? 1u : 0u) << click.x << "," << click.y;
  }
  commandActivity().manipulationCount = 0;
  reached.clear();
  SendMessage(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 50));
  EXPECT_EQ(reached.size(), 1u) << "without a manipulation every click goes on";

  // Taken apart in reverse order, the module's procedure before the recorder. The pointer is
  // cleared because it refers to a vector local to this test.
  unsubclassHostWindow();
  SetWindowLongPtr(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostOwnProcedure));
  reachedHost = nullptr;
}

TEST_F(OverlayPainting, AHiddenLineRefreshWaitsUntilTheHostIsIdle) {
  viewState().mode = kHiddenLine;
  commandActivity().commandDepth = 1;
  SendMessage(overlay, MSG_HIDE_REFRESH, 0, 0);
  // The request outlives the wait: once commandDepth is back at 0 the command appears within 200
  // ms, without a second message.
  settle(600);
  EXPECT_EQ(hxcmdTextScreen().find("zx3dhide"), std::string::npos);
  commandActivity().commandDepth = 0;
  settle(200);
  EXPECT_NE(hxcmdTextScreen().find("zx3dhide"), std::string::npos) << hxcmdTextScreen();
}

}  // namespace
}  // namespace zentrix::testing
