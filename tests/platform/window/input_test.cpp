/*
 * Injects mouse moves, buttons, characters and keys, then checks which window receives which
 * messages and with what coordinates and key state. The usual path is to create windows, pump
 * until the creation traffic is gone, clear the shared log, inject, pump again and read the log
 * back. An injected move is posted and so reaches the window procedure at the next pump, while
 * cursor queries, focus changes and activation run inside the call that causes them.
 */
#include "internal/layers.h"
#include "window_test_support.h"

using namespace wintest;

namespace {
class InputTest : public WindowTest {};
}  // namespace

TEST_F(InputTest, AMoveAsksForTheCursorThenPostsClientCoordinates) {
  HWND top = makeTopLevel({100, 100, 300, 300}, WS_POPUP | WS_CAPTION | WS_VISIBLE);
  pfPumpMessages();
  // Creation messages must be gone here, because the next check compares the window's complete
  // message list.
  log().clear();
  pfInjectMouseMove(150, 160);
  EXPECT_EQ(messagesOf(top), (std::vector<UINT>{WM_SETCURSOR})) << "sent at once; the move itself is posted";
  EXPECT_EQ(received(WM_SETCURSOR)[0].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(received(WM_SETCURSOR)[0].wParam, reinterpret_cast<WPARAM>(top));
  pfPumpMessages();
  const auto moves = received(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  // The client area starts at (100, 120), so screen point (150, 160) becomes (50, 40).
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 50);
  EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), 40) << "below the 20-pixel caption";
  EXPECT_EQ(pf::pointerPosition().x, 150);
  log().clear();
  // The caption spans y 100 to 120, so this point is inside the window but outside its client
  // area.
  pfInjectMouseMove(150, 110);
  pfInjectMouseMove(5, 5);
  pfPumpMessages();
  EXPECT_TRUE(log().empty()) << "caption and desktop take no mouse messages";
}

TEST_F(InputTest, ButtonsCarryKeyStateAndGoToTheCaptureWindowAnywhere) {
  HWND a = makeTopLevel({0, 0, 100, 100});
  HWND b = makeTopLevel({200, 0, 300, 100});
  pfPumpMessages();
  // The press comes before the capture, so it finds its target by position: (10, 10) lies in a.
  pfInjectMouseButton(true, true, 10, 10);
  SetCapture(a);
  // This point is inside b, but a holds the capture and gets the move with x = 250, beyond its own
  // width of 100.
  pfInjectMouseMove(250, 50);
  pfInjectMouseButton(true, false, 250, 50);
  pfPumpMessages();
  struct Seen {
    UINT message;
    WPARAM keys;
    int x;
  };
  std::vector<Seen> seen;
  // The log was not cleared, so entries are filtered by window and message range. One message in
  // that range precedes the press, which is why the checks start at index 1.
  for (const Received& r : log())
    if (r.hwnd == a && r.message >= WM_MOUSEMOVE && r.message <= WM_LBUTTONUP)
      seen.push_back(Seen{r.message, r.wParam, GET_X_LPARAM(r.lParam)});
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].message, WM_LBUTTONDOWN);
  EXPECT_EQ(seen[1].keys, MK_LBUTTON);
  EXPECT_EQ(seen[2].message, WM_MOUSEMOVE);
  EXPECT_EQ(seen[2].keys, MK_LBUTTON);
  EXPECT_EQ(seen[2].x, 250) << "captured: relative to the capture window";
  EXPECT_EQ(seen[3].message, WM_LBUTTONUP);
  // The key state describes the buttons after the event, so a release no longer carries
  // MK_LBUTTON.
  EXPECT_EQ(seen[3].keys, 0u);
  EXPECT_EQ(received(WM_LBUTTONUP).size(), 1u);
  for (UINT m : messagesOf(b)) EXPECT_NE(m, WM_MOUSEMOVE);
}

TEST_F(InputTest, ADisabledChildPassesClicksToItsParent) {
  HWND host = makeTopLevel({0, 0, 200, 200});
  HWND overlay = makeChild(host, {0, 0, 200, 200}, WS_CHILD | WS_VISIBLE | WS_DISABLED, WS_EX_TOPMOST);
  HWND enabled = makeChild(host, {150, 150, 200, 200}, WS_CHILD | WS_VISIBLE);
  // HWND_TOP raises this child above ordinary siblings only; the topmost overlay stays in front of
  // it.
  SetWindowPos(enabled, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  pfPumpMessages();
  struct Case {
    POINT at;
    HWND expected;
  };
  // At (199, 199) the disabled overlay is hit first and the point falls to its parent, not to the
  // enabled sibling beneath. The last point is outside the host.
  const Case cases[] = {{{50, 50}, host}, {{199, 199}, host}, {{250, 50}, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(WindowFromPoint(c.at), c.expected) << c.at.x;
  EnableWindow(overlay, TRUE);
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), overlay);
  EnableWindow(overlay, FALSE);
  log().clear();
  pfInjectMouseButton(true, true, 60, 70);
  pfPumpMessages();
  const auto downs = received(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, host);
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(60, 70));
  EXPECT_TRUE(messagesOf(overlay).empty());
  EnableWindow(host, FALSE);
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), nullptr) << "a disabled top-level window takes nothing";
}

TEST_F(InputTest, CharactersAndKeysGoToTheFocusWindow) {
  HWND top = makeTopLevel({0, 0, 100, 100});
  HWND edit = makeChild(top, {0, 0, 50, 20});
  SetFocus(edit);
  pfPumpMessages();
  log().clear();
  pfInjectChar('a');
  pfInjectChar('Z');
  pfInjectKey(VK_ESCAPE);
  pfPumpMessages();
  const std::vector<Received> got = log();
  ASSERT_EQ(got.size(), 4u);
  for (const Received& r : got) EXPECT_EQ(r.hwnd, edit);
  EXPECT_EQ(got[0].message, WM_CHAR);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>('a'));
  // In a keystroke lParam the low word is the repeat count, here 1, and the next byte is the scan
  // code of the key.
  EXPECT_EQ(got[0].lParam, 0x001E0001);
  EXPECT_EQ(got[1].lParam, 0x002C0001);
  EXPECT_EQ(got[2].message, WM_KEYDOWN);
  EXPECT_EQ(got[2].wParam, VK_ESCAPE);
  EXPECT_EQ(got[3].message, WM_KEYUP);
  // A key-up also sets the top two bits. The unsigned literal keeps a 64-bit LPARAM from being
  // sign-extended.
  EXPECT_EQ(got[3].lParam, static_cast<LPARAM>(0xC0010001u));
}

TEST_F(InputTest, FocusAndActivationMessagesAndHandOver) {
  HWND first = makeTopLevel({0, 0, 100, 100});
  HWND second = makeTopLevel({0, 0, 100, 100});
  EXPECT_EQ(GetActiveWindow(), second) << "showing activates";
  EXPECT_EQ(GetForegroundWindow(), second);
  EXPECT_EQ(GetFocus(), second) << "activation gives the window the focus";
  HWND child = makeChild(first, {0, 0, 10, 10});
  log().clear();
  EXPECT_EQ(SetFocus(child), second);
  EXPECT_EQ(GetActiveWindow(), first) << "focus activates the window's top level";
  std::vector<std::pair<HWND, UINT>> order;
  for (const Received& r : log())
    if (r.message == WM_ACTIVATE || r.message == WM_SETFOCUS || r.message == WM_KILLFOCUS)
      order.emplace_back(r.hwnd, r.message);
  // Activation changes hands before focus does, and focus stops at the newly active top level
  // before it moves on to the child.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{second, WM_ACTIVATE},
                                                        {first, WM_ACTIVATE},
                                                        {second, WM_KILLFOCUS},
                                                        {first, WM_SETFOCUS},
                                                        {first, WM_KILLFOCUS},
                                                        {child, WM_SETFOCUS}}));
  EnableWindow(child, FALSE);
  EXPECT_EQ(GetFocus(), nullptr) << "a disabled window keeps no focus";
  // Destroying the parent takes the child with it, so the capture must not be left on a dead
  // window.
  SetCapture(child);
  DestroyWindow(first);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetActiveWindow(), second) << "activation moves to the window left in front";
  EXPECT_EQ(GetForegroundWindow(), second);
}
