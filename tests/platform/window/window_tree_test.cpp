/*
 * Checks the life of windows: class registration, creation, destruction, geometry, front-to-back
 * order, stored data and reparenting. The tests build small trees with makeTopLevel and makeChild,
 * act on them through the Win32 calls, then compare handles, rectangles and the messages
 * recordingProc logged. Several clear the log after setup so that only the action under test is
 * counted. Expected positions rest on a caption and a menu bar each taking 20 pixels from the top
 * of the client area.
 */
#include <cstring>

#include "internal/layers.h"
#include "window_test_support.h"

using namespace wintest;

namespace {
class WindowTreeTest : public WindowTest {};

struct CreationSeen {
  void* params = nullptr;
  DWORD style = 0;
  int cx = 0;
};
// Overwritten by each WM_CREATE that creationProc gets. The fixture does not clear it, so read it
// right after the creation of interest.
CreationSeen creationSeen;

// Refuses creation when no parameter was passed, by answering -1 to WM_CREATE. That return comes
// before recordingProc, so a refused WM_CREATE is missing from the log while the window's other
// messages are there.
LRESULT creationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    creationSeen = CreationSeen{cs->lpCreateParams, static_cast<DWORD>(cs->style), cs->cx};
    if (cs->lpCreateParams == nullptr) return -1;
  }
  return recordingProc(hwnd, message, wParam, lParam);
}
}  // namespace

TEST_F(WindowTreeTest, CreationSendsCreateMessagesWithTheParametersAndCanBeRefused) {
  WNDCLASS wc{};
  wc.lpfnWndProc = creationProc;
  wc.lpszClassName = "Refusing";
  ASSERT_NE(RegisterClass(&wc), 0);
  int marker = 0;
  HWND w = CreateWindowEx(0, "refusing", "t", WS_POPUP | WS_VISIBLE, 5, 5, 30, 20, nullptr, nullptr, nullptr, &marker);
  ASSERT_NE(w, nullptr) << "class names are case-insensitive";
  EXPECT_EQ(creationSeen.params, &marker);
  EXPECT_EQ(creationSeen.cx, 30);
  EXPECT_NE(creationSeen.style & WS_VISIBLE, 0u);
  const std::vector<UINT> all = messagesOf(w);
  ASSERT_GE(all.size(), 4u);
  // Only the first four messages are pinned down; more may follow. The size check above keeps
  // begin() + 4 inside the vector.
  const std::vector<UINT> first(all.begin(), all.begin() + 4);
  EXPECT_EQ(first, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  // A popup without caption or menu bar has a client area as large as the window, 30 by 20.
  EXPECT_EQ(received(WM_SIZE).front().lParam, MAKELPARAM(30, 20));

  HWND refused = CreateWindowEx(0, "Refusing", "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(refused, nullptr);
  // The refused window's handle was never returned, so it is taken from the log. The first window
  // is still alive, which is why exactly one WM_NCDESTROY is expected.
  const auto destroyed = received(WM_NCDESTROY);
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_FALSE(IsWindow(destroyed.front().hwnd));
}

TEST_F(WindowTreeTest, BadCreationAndRegistrationRequestsFail) {
  WNDCLASS noProc{};
  noProc.lpszClassName = "NoProc";
  EXPECT_EQ(RegisterClass(&noProc), 0);
  EXPECT_EQ(RegisterClass(nullptr), 0);
  WNDCLASS again{};
  again.lpfnWndProc = recordingProc;
  again.lpszClassName = kClass;
  EXPECT_EQ(RegisterClass(&again), 0) << "name already taken";
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(makeChild(nullptr, {0, 0, 1, 1}), nullptr) << "a child needs a parent";
  HWND top = makeTopLevel({0, 0, 10, 10});
  // From here top is a stale handle, and the calls below must fail on it quietly: null, FALSE or
  // 0.
  DestroyWindow(top);
  EXPECT_EQ(makeChild(top, {0, 0, 1, 1}), nullptr) << "dead parent";
  EXPECT_FALSE(DestroyWindow(top));
  EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(top, WM_USER, 0, 0));
}

TEST_F(WindowTreeTest, ClassesKeepTheirDataAndCannotGoWhileWindowsUseThem) {
  WNDCLASS wc{};
  wc.lpfnWndProc = recordingProc;
  wc.lpszClassName = "Painted";
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BACKGROUND + 1));
  wc.cbClsExtra = 16;
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND w = CreateWindowEx(0, "Painted", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // COLOR_BACKGROUND is 1, so the brush stored as colour index plus one reads back as 2.
  EXPECT_EQ(GetClassLongPtr(w, GCLP_HBRBACKGROUND), 2u);
  EXPECT_EQ(GetClassLongPtr(w, GCL_STYLE), CS_HREDRAW | CS_VREDRAW);
  // The setter returns the previous value, here 0. With 16 extra bytes, an eight-byte value at
  // offset 8 ends exactly at the limit, while one at offset 16 starts beyond it.
  EXPECT_EQ(SetClassLongPtr(w, 8, 77), 0u);
  EXPECT_EQ(GetClassLongPtr(w, 8), 77u);
  EXPECT_EQ(SetClassLongPtr(w, 16, 1), 0u) << "past the extra bytes";
  char name[4];
  // Four bytes hold three characters and the terminator, and the count returned leaves the
  // terminator out.
  EXPECT_EQ(GetClassName(w, name, sizeof name), 3);
  EXPECT_STREQ(name, "Pai");
  WNDCLASS info{};
  ASSERT_TRUE(GetClassInfo(nullptr, "painted", &info));
  EXPECT_EQ(info.cbClsExtra, 16);

  // The window w still uses the class, so unregistering works only after it is destroyed.
  EXPECT_FALSE(UnregisterClass("Painted", nullptr));
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClass("Painted", nullptr));
  EXPECT_FALSE(GetClassInfo(nullptr, "Painted", &info));
}

TEST_F(WindowTreeTest, DestructionReachesChildrenBeforeTheParentIsGone) {
  HWND top = makeTopLevel({0, 0, 100, 100});
  HWND a = makeChild(top, {0, 0, 10, 10});
  HWND a1 = makeChild(a, {0, 0, 5, 5});
  HWND b = makeChild(top, {20, 0, 30, 10});
  // Leaves a timer on the grandchild and a posted message on b, so the checks at the end can show
  // that destruction removes both.
  SetTimer(a1, 1, 10, nullptr);
  PostMessage(b, WM_USER, 0, 0);
  log().clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Received& r : log())
    if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) order.emplace_back(r.hwnd, r.message);
  // Children are listed front to back, so the later-made b comes first.
  const std::vector<std::pair<HWND, UINT>> expected{
      {top, WM_DESTROY}, {b, WM_DESTROY},    {b, WM_NCDESTROY}, {a, WM_DESTROY},
      {a1, WM_DESTROY},  {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  // WM_DESTROY reaches a window before its children and WM_NCDESTROY after them. For a that gives
  // a destroy, a1 destroy, a1 final, a final, all inside the pair sent to top.
  EXPECT_EQ(order, expected);
  for (HWND h : {top, a, a1, b}) EXPECT_FALSE(IsWindow(h));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "their messages and timers went with them";
  // With no timer left the wait is reported as -1, not as 0.
  EXPECT_EQ(pf::millisecondsToNextTimer(), -1);
}

TEST_F(WindowTreeTest, OwnedPopupsGoWithTheirOwner) {
  HWND owner = makeTopLevel({0, 0, 100, 100});
  // Without WS_CHILD the parent argument names an owner, not a parent.
  HWND popup = CreateWindowEx(0, kClass, "", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetParent(popup), owner);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(popup));
}

TEST_F(WindowTreeTest, RectanglesFollowParentsCaptionAndMenuBar) {
  struct Case {
    const char* what;
    DWORD style;
    bool menu;
    RECT client;  // on screen
  };
  // The window always spans (10, 20) to (210, 170). Caption and menu bar push only the client top
  // down: 20 + 20 + 20 = 60 with both.
  const Case cases[] = {
      {"popup", WS_POPUP, false, {10, 20, 210, 170}},
      {"caption", WS_POPUP | WS_CAPTION, false, {10, 40, 210, 170}},
      {"caption and menu", WS_POPUP | WS_CAPTION, true, {10, 60, 210, 170}},
      {"menu without caption", WS_POPUP, true, {10, 40, 210, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An arbitrary non-null handle; the test only compares it with what windowMenu gives back.
    HMENU menu = c.menu ? reinterpret_cast<HMENU>(0x1234) : nullptr;
    HWND top = CreateWindowEx(0, kClass, "", c.style, 10, 20, 200, 150, nullptr, menu, nullptr, nullptr);
    EXPECT_EQ(pf::windowMenu(top), menu);
    RECT r{};
    GetWindowRect(top, &r);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.bottom, 170);
    GetClientRect(top, &r);
    // Client rectangles start at (0, 0), so bottom is the height: 170 - 60 = 110 with caption and
    // menu.
    EXPECT_EQ(r.bottom, c.client.bottom - c.client.top);
    HWND child = makeChild(top, {5, 6, 25, 16});
    EXPECT_EQ(GetWindowLongPtr(child, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top));
    GetWindowRect(child, &r);
    // A child is placed relative to its parent's client area, not the window corner. With caption
    // and menu its top is 60 + 6 = 66 on screen.
    EXPECT_EQ(r.left, c.client.left + 5);
    EXPECT_EQ(r.top, c.client.top + 6);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(p.y, c.client.top + 6);
    // The point goes from the child to the screen and back into the parent, so the offset of 6
    // remains whatever the client top is.
    ScreenToClient(top, &p);
    EXPECT_EQ(p.y, 6);
    DestroyWindow(top);
  }
}

TEST_F(WindowTreeTest, AMenuBarArrivingShrinksTheClientArea) {
  HWND top = makeTopLevel({0, 0, 100, 100}, WS_POPUP | WS_CAPTION);
  log().clear();
  ASSERT_TRUE(pf::setWindowMenu(top, reinterpret_cast<HMENU>(0x99)));
  const auto sizes = received(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  // Height 100 less 20 for the caption and 20 for the menu bar leaves 60; the width is untouched.
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(100, 60));
  EXPECT_FALSE(pf::setWindowMenu(makeChild(top, {0, 0, 1, 1}), nullptr)) << "children have no menu bar";
}

TEST_F(WindowTreeTest, TopmostSiblingsStayInFront) {
  HWND top = makeTopLevel({0, 0, 100, 100});
  HWND plain1 = makeChild(top, {0, 0, 10, 10});
  HWND topmost = makeChild(top, {0, 0, 10, 10}, WS_CHILD | WS_VISIBLE, WS_EX_TOPMOST);
  HWND plain2 = makeChild(top, {0, 0, 10, 10});
  // Walks the children from the front one to the back one.
  auto order = [&] {
    std::vector<HWND> out;
    for (HWND h = GetWindow(top, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
  };
  EXPECT_EQ(order(), (std::vector<HWND>{topmost, plain2, plain1})) << "a new window goes under the topmost one";
  // The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; only the order
  // changes. HWND_TOP raises a plain window to the front of the plain ones, still below topmost.
  SetWindowPos(plain1, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{topmost, plain1, plain2}));
  SetWindowPos(topmost, plain2, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order().front(), topmost) << "placed after a plain window, it still stays in front";
  SetWindowPos(plain2, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // HWND_TOPMOST makes plain2 topmost and puts it ahead of the window that already was.
  EXPECT_EQ(order(), (std::vector<HWND>{plain2, topmost, plain1}));
  SetWindowPos(plain2, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Losing topmost status drops plain2 just below the remaining topmost window, still ahead of
  // plain1.
  EXPECT_EQ(order(), (std::vector<HWND>{topmost, plain2, plain1}));
  EXPECT_EQ(GetWindowLongPtr(plain2, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  SetWindowPos(topmost, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order().back(), topmost) << "the bottom takes topmost status away";
  EXPECT_EQ(GetWindow(plain2, GW_HWNDPREV), nullptr);
  EXPECT_EQ(GetWindow(plain2, GW_HWNDLAST), topmost);
}

TEST_F(WindowTreeTest, MovingReportsNewSizeAndPlace) {
  HWND top = makeTopLevel({0, 0, 100, 100});
  HWND child = makeChild(top, {10, 10, 30, 30});
  log().clear();
  MoveWindow(child, 15, 12, 20, 20, TRUE);
  EXPECT_EQ(messagesOf(child), (std::vector<UINT>{WM_MOVE})) << "same size: no WM_SIZE";
  // The position reported for a child is in its parent's client coordinates.
  EXPECT_EQ(received(WM_MOVE).back().lParam, MAKELPARAM(15, 12));
  log().clear();
  // Position and insert-after arguments are ignored here, so the child keeps the place the earlier
  // move gave it.
  SetWindowPos(child, nullptr, 0, 0, 40, 50, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(messagesOf(child), (std::vector<UINT>{WM_SIZE}));
  EXPECT_EQ(received(WM_SIZE).back().lParam, MAKELPARAM(40, 50));
  RECT r{};
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 15);
  // The left edge stays at 15 and the new width is 40, giving 55.
  EXPECT_EQ(r.right, 55);
}

TEST_F(WindowTreeTest, TextsAndWindowData) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  EXPECT_TRUE(SetWindowText(w, "Drawing1"));
  char buffer[5];
  // The copy is cut to four characters plus the terminator, while GetWindowTextLength still
  // reports the full 8.
  EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "Draw");
  EXPECT_EQ(GetWindowTextLength(w), 8);
  // The setter answers with the old value, so 0 here means nothing was stored before.
  EXPECT_EQ(SetWindowLongPtr(w, GWLP_USERDATA, 42), 0);
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 42);
  EXPECT_EQ(SetWindowLongPtr(w, 0, 1), 0) << "the class has no window extra bytes";
  HWND child = makeChild(w, {0, 0, 1, 1}, WS_CHILD, 0, 1028);
  EXPECT_EQ(GetWindowLongPtr(child, GWLP_ID), 1028);
  EXPECT_TRUE(IsChild(w, child));
  EXPECT_FALSE(IsChild(child, w));
}

TEST_F(WindowTreeTest, ReparentingMovesAWindowBetweenParents) {
  HWND a = makeTopLevel({0, 0, 50, 50});
  HWND b = makeTopLevel({100, 0, 150, 50});
  HWND child = makeChild(a, {5, 5, 10, 10});
  // The return value is the old parent.
  EXPECT_EQ(SetParent(child, b), a);
  EXPECT_EQ(GetParent(child), b);
  EXPECT_EQ(GetWindow(a, GW_CHILD), nullptr);
  RECT r{};
  GetWindowRect(child, &r);
  // The child keeps its offset of 5 inside the new parent, whose client area starts at 100.
  EXPECT_EQ(r.left, 105);
  // The window b is already the parent of child, so putting it below child would close a loop.
  EXPECT_EQ(SetParent(b, child), nullptr) << "no cycles";
}
