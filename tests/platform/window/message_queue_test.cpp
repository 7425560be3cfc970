/*
 * Checks the order in which sent, posted, paint, timer and quit messages come out of the queue,
 * and when retrieval gives up. Sent messages bypass the queue and run inside the call, while
 * posted ones wait for a pump or a peek. Paints and timers rank behind posted messages, whatever
 * order they were requested in. Tests that need a timer to be due switch to the virtual clock
 * first, so nothing depends on real time.
 */
#include "window_test_support.h"

using namespace wintest;

namespace {
class MessageQueueTest : public WindowTest {};
}  // namespace

TEST_F(MessageQueueTest, SentMessagesRunAtOncePostedOnesWhenPumped) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  pfPumpMessages();
  log().clear();
  PostMessage(w, WM_USER + 1, 0, 0);
  SendMessage(w, WM_USER + 2, 0, 0);
  EXPECT_EQ(messagesOf(w), (std::vector<UINT>{WM_USER + 2}));
  PostMessage(w, WM_USER + 3, 0, 0);
  // The pump returns the number of messages it handled; the sent one is not among them.
  EXPECT_EQ(pfPumpMessages(), 2);
  EXPECT_EQ(messagesOf(w), (std::vector<UINT>{WM_USER + 2, WM_USER + 1, WM_USER + 3}));
}

TEST_F(MessageQueueTest, PeekFiltersOnWindowAndMessageRange) {
  HWND a = makeTopLevel({0, 0, 10, 10});
  HWND b = makeTopLevel({0, 0, 10, 10});
  pfPumpMessages();
  PostMessage(a, WM_USER + 1, 1, 0);
  PostMessage(b, WM_USER + 2, 2, 0);
  PostMessage(a, WM_USER + 3, 3, 0);
  PostMessage(nullptr, WM_USER + 4, 4, 0);
  struct Case {
    HWND hwnd;
    UINT first, last;
    WPARAM expected;  // 0: nothing
  };
  // Each wParam tags its message. A range of 0, 0 means no message filter, and the window value -1
  // selects messages posted without a window, so it skips tags 1 to 3 and finds 4.
  const Case cases[] = {
      {nullptr, 0, 0, 1},
      {b, 0, 0, 2},
      {a, WM_USER + 2, WM_USER + 3, 3},
      {nullptr, WM_USER + 4, WM_USER + 4, 4},
      {reinterpret_cast<HWND>(-1), 0, 0, 4},
      {b, WM_USER + 3, WM_USER + 9, 0},
  };
  for (const Case& c : cases) {
    MSG msg{};
    // Peeking without removal leaves the queue as it was, so the cases do not affect one another.
    const BOOL found = PeekMessage(&msg, c.hwnd, c.first, c.last, PM_NOREMOVE);
    EXPECT_EQ(found != FALSE, c.expected != 0) << c.first;
    if (found) {
      EXPECT_EQ(msg.wParam, c.expected);
    }
  }
  MSG msg{};
  // Takes the later message out first, which must leave the earlier one for the same window in
  // place. The final peek fails although messages for b and for no window are still queued.
  ASSERT_TRUE(PeekMessage(&msg, a, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_FALSE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, APaintWaitingForOneWindowIsSeenByAPeekFromAnother) {
  HWND host = makeTopLevel({0, 0, 100, 100});
  HWND overlay = makeTopLevel({0, 0, 50, 50});
  pfPumpMessages();
  bool hostPaintSeen = false;
  // The peek runs while the overlay's own message is being dispatched, so it also shows that a
  // nested peek can find another window's paint.
  react(overlay, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_USER) {
      MSG msg{};
      hostPaintSeen = PeekMessage(&msg, host, WM_PAINT, WM_PAINT, PM_NOREMOVE) && msg.hwnd == host;
    }
    return false;
  });
  InvalidateRect(host, nullptr, FALSE);
  PostMessage(host, WM_USER + 5, 0, 0);  // posted messages for the host come first, but not in the range
  PostMessage(overlay, WM_USER, 0, 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5u);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  DispatchMessage(&msg);
  EXPECT_TRUE(hostPaintSeen);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PAINT) << "a peek without removal leaves the paint pending";
  EXPECT_EQ(msg.hwnd, host);
}

TEST_F(MessageQueueTest, OrderIsPostedThenPaintThenTimer) {
  pfUseVirtualClock(true);
  HWND w = makeTopLevel({0, 0, 10, 10});
  pfPumpMessages();
  SetTimer(w, 1, 10, nullptr);
  // Sleeping moves the virtual clock without pumping, so the timer is already due when the paint
  // and the post are added.
  Sleep(10);
  InvalidateRect(w, nullptr, TRUE);
  PostMessage(w, WM_USER, 0, 0);
  log().clear();
  pfPumpMessages();
  // The erase follows WM_PAINT because it is sent while the paint is being handled.
  EXPECT_EQ(messagesOf(w), (std::vector<UINT>{WM_USER, WM_PAINT, WM_ERASEBKGND, WM_TIMER}));
}

TEST_F(MessageQueueTest, AWindowThatDoesNotPaintIsNotAskedForEver) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  react(w, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    *r = 0;
    return m == WM_PAINT;  // handled without BeginPaint
  });
  InvalidateRect(w, nullptr, FALSE);
  // Nothing validates the window, yet the second pump handles no message; otherwise a window like
  // this would keep a pump running.
  EXPECT_EQ(pfPumpMessages(), 1);
  EXPECT_EQ(pfPumpMessages(), 0);
}

TEST_F(MessageQueueTest, GetMessageEndsInsteadOfWaitingForNothing) {
  pfUseVirtualClock(true);
  HWND w = makeTopLevel({0, 0, 10, 10});
  pfPumpMessages();
  MSG msg{};
  SetTimer(w, 3, 50, nullptr);
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), -1) << "virtual time does not move by itself";
  PostMessage(w, WM_USER, 0, 0);
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
  PostQuitMessage(3);
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.wParam, 3u);
  pfUseVirtualClock(false);
  // On the real clock the armed timer would be something to wait for, so it must go before the
  // next call.
  KillTimer(w, 3);
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), -1) << "nothing could ever arrive";
}

TEST_F(MessageQueueTest, TheQuitRequestOutlivesAPump) {
  PostQuitMessage(7);
  pfPumpMessages();
  MSG msg{};
  // The pump must leave the quit request for the outer message loop to find.
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
}

TEST_F(MessageQueueTest, AFloodOfPostsIsCutOff) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) accepted += PostMessage(w, WM_USER, 0, 0);
  // The bounds leave the exact limit open: some posts are refused, but more than a thousand get
  // in.
  EXPECT_LT(accepted, 20000);
  EXPECT_GT(accepted, 1000);
}
