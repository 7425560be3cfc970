/*
 * Checks when timers fire, in what order, and how they behave on the virtual and the real clock.
 * The fixture starts on the virtual clock, where time moves only when a test advances it or
 * sleeps, so firing times can be compared exactly. Advancing the clock also delivers the timers
 * that fall due on the way. A reaction notes the tick count of each timer message, and these times
 * are later matched with the message log.
 */
#include "internal/layers.h"
#include "window_test_support.h"

using namespace wintest;

namespace {
class TimersTest : public WindowTest {
 protected:
  void SetUp() override {
    // The base setup comes first, and the start time is read after the switch so that it is in
    // virtual time.
    WindowTest::SetUp();
    pfUseVirtualClock(true);
    start = GetTickCount();
  }
  // (timer id, milliseconds after the start) of every WM_TIMER so far.
  std::vector<std::pair<WPARAM, DWORD>> firings() const {
    std::vector<std::pair<WPARAM, DWORD>> out;
    for (const Received& r : log())
      if (r.message == WM_TIMER) out.emplace_back(r.wParam, firedAt.at(out.size()) - start);
    return out;
  }
  void recordTimes(HWND w) {
    react(w, [this](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
      if (m == WM_TIMER) firedAt.push_back(GetTickCount());
      return false;
    });
  }
  DWORD start = 0;
  std::vector<DWORD> firedAt;
};

std::vector<std::pair<HWND, UINT_PTR>> procFirings;
void timerProc(HWND hwnd, UINT, UINT_PTR id, DWORD) { procFirings.emplace_back(hwnd, id); }
}  // namespace

TEST_F(TimersTest, TimersFireInOrderAtTheirDueTimesAndRepeatUntilKilled) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  recordTimes(w);
  pfPumpMessages();
  SetTimer(w, 200, 200, nullptr);
  SetTimer(w, 10, 10, nullptr);
  SetTimer(w, 50, 50, nullptr);
  pfAdvanceClock(9);
  EXPECT_TRUE(firings().empty());
  pfAdvanceClock(51);
  // At 50 both timers are due. The 50 ms timer was armed at 0 and the 10 ms one was rearmed at 40,
  // so the longer one goes first.
  EXPECT_EQ(firings(), (std::vector<std::pair<WPARAM, DWORD>>{{10, 10}, {10, 20}, {10, 30}, {10, 40}, {50, 50},
                                                                {10, 50}, {10, 60}}))
      << "at a tie the timer armed first fires first";
  KillTimer(w, 10);
  pfAdvanceClock(140);
  const auto all = firings();
  // Skips the seven firings checked above. At 200 the same tie rule puts the 200 ms timer, armed
  // at 0, ahead of the 50 ms one, rearmed at 150.
  EXPECT_EQ(std::vector(all.begin() + 7, all.end()),
            (std::vector<std::pair<WPARAM, DWORD>>{{50, 100}, {50, 150}, {200, 200}, {50, 200}}));
  EXPECT_EQ(GetTickCount() - start, 200u);
  EXPECT_FALSE(KillTimer(w, 10)) << "already gone";
}

TEST_F(TimersTest, WhatATimerPostsIsHandledBeforeTheClockMovesOn) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  pfPumpMessages();
  std::vector<std::pair<UINT, DWORD>> seen;
  react(w, [&](HWND hwnd, UINT m, WPARAM wParam, LPARAM, LRESULT*) {
    if (m == WM_TIMER) {
      KillTimer(hwnd, wParam);
      PostMessage(hwnd, WM_APP + 1, 0, 0);
    }
    if (m == WM_TIMER || m == WM_APP + 1) seen.emplace_back(m, GetTickCount() - start);
    return false;
  });
  SetTimer(w, 1, 10, nullptr);
  SetTimer(w, 2, 11, nullptr);
  // A single advance passes both due times, so the message posted at 10 would show 11 or later if
  // the clock ran on before the queue was emptied.
  pfAdvanceClock(100);
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, DWORD>>{{WM_TIMER, 10}, {WM_APP + 1, 10}, {WM_TIMER, 11},
                                                        {WM_APP + 1, 11}}));
}

TEST_F(TimersTest, RestartingATimerMovesItsDueTime) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  recordTimes(w);
  pfPumpMessages();
  SetTimer(w, 4, 50, nullptr);
  pfAdvanceClock(40);
  // Restarted at 40, the timer is due at 90 instead of 50. The clock stops at 100, before the next
  // firing at 140.
  SetTimer(w, 4, 50, nullptr);
  EXPECT_EQ(pf::millisecondsToNextTimer(), 50);
  pfAdvanceClock(60);
  EXPECT_EQ(firings(), (std::vector<std::pair<WPARAM, DWORD>>{{4, 90}}));
}

TEST_F(TimersTest, TimerProceduresAndWindowlessTimers) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  pfPumpMessages();
  procFirings.clear();
  EXPECT_EQ(SetTimer(w, 7, 5, timerProc), 7u);
  // Without a window the platform picks the timer id, and the returned value is what the procedure
  // receives.
  const UINT_PTR windowless = SetTimer(nullptr, 0, 10, timerProc);
  EXPECT_NE(windowless, 0u);
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x999990), 1, 10, nullptr), 0u) << "no such window";
  // An interval of 5 would have fired twice by now, at 5 and at 10.
  pfAdvanceClock(10);
  EXPECT_EQ(procFirings, (std::vector<std::pair<HWND, UINT_PTR>>{{w, 7}, {nullptr, windowless}}))
      << "a 5 ms request is raised to the platform's 10 ms minimum";
  EXPECT_TRUE(received(WM_TIMER).empty()) << "the procedure takes the place of the window";
  MSG forged{w, WM_TIMER, 7, reinterpret_cast<LPARAM>(&procFirings), 0, {0, 0}};
  DispatchMessage(&forged);  // lParam is no timer's procedure: nothing is called
}

TEST_F(TimersTest, TheTickCountFollowsTheClockInUse) {
  const DWORD before = GetTickCount();
  Sleep(1234);
  EXPECT_EQ(GetTickCount() - before, 1234u);
  pfAdvanceClock(66);
  EXPECT_EQ(GetTickCount() - before, 1300u);
  HWND w = makeTopLevel({0, 0, 10, 10});
  SetTimer(w, 1, 200, nullptr);
  pfUseVirtualClock(false);
  EXPECT_FALSE(pfVirtualClockInUse());
  // Real time runs from the switch on, so the lower bound leaves room for a slow machine.
  const long long left = pf::millisecondsToNextTimer();
  EXPECT_GT(left, 150) << "the remaining delay survives the switch";
  EXPECT_LE(left, 200);
}

TEST_F(TimersTest, TheRealClockWaitsForATimer) {
  pfUseVirtualClock(false);
  HWND w = makeTopLevel({0, 0, 10, 10});
  // Creation messages must be gone, or GetMessage would return one of them instead of waiting for
  // the timer.
  pfPumpMessages();
  const DWORD before = GetTickCount();
  SetTimer(w, 9, 30, nullptr);
  MSG msg{};
  ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_GE(GetTickCount() - before, 30u) << "never early";
}
