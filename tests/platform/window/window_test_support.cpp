/*
 * Captures the messages sent to test windows and lets a test step in on them. recordingProc
 * appends each message to the log, then offers it to the reaction registered for that window, and
 * falls back to DefWindowProc. The log and the reaction map are function-local statics that
 * outlive a test, so WindowTest clears both before and after each one.
 */
#include "window_test_support.h"

#include <map>

namespace wintest {

namespace {
std::map<HWND, Reaction>& reactions() {
  static std::map<HWND, Reaction> r;
  return r;
}
}  // namespace

std::vector<Received>& log() {
  static std::vector<Received> entries;
  return entries;
}

std::vector<Received> received(UINT message) {
  std::vector<Received> out;
  for (const Received& r : log())
    if (r.message == message) out.push_back(r);
  return out;
}

std::vector<UINT> messagesOf(HWND hwnd) {
  std::vector<UINT> out;
  for (const Received& r : log())
    if (r.hwnd == hwnd) out.push_back(r.message);
  return out;
}

void react(HWND hwnd, Reaction reaction) { reactions()[hwnd] = std::move(reaction); }

LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged first, so messages sent from inside the reaction or DefWindowProc land after the one
  // that caused them.
  log().push_back(Received{hwnd, message, wParam, lParam});
  auto it = reactions().find(hwnd);
  if (it != reactions().end()) {
    LRESULT result = 0;
    // Copied: the reaction may replace itself.
    Reaction reaction = it->second;
    // A reaction that returns false leaves the answer to DefWindowProc, and whatever it wrote to
    // result is dropped.
    if (reaction(hwnd, message, wParam, lParam, &result)) return result;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND makeTopLevel(RECT r, DWORD style, DWORD exStyle) {
  // RECT holds edges but CreateWindowEx wants a size: {20, 0, 30, 10} becomes 10 by 10 at (20, 0).
  return CreateWindowEx(exStyle, kClass, "top", style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                        nullptr, nullptr, nullptr);
}

HWND makeChild(HWND parent, RECT r, DWORD style, DWORD exStyle, int id) {
  // For a child window the menu argument carries the numeric id.
  return CreateWindowEx(exStyle, kClass, "child", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

void WindowTest::SetUp() {
  pfResetForTests();
  reactions().clear();
  WNDCLASS wc{};
  wc.lpfnWndProc = recordingProc;
  wc.lpszClassName = kClass;
  // Registering a taken name returns 0, so the platform reset has to come before this.
  ASSERT_NE(RegisterClass(&wc), 0);
  log().clear();
}

void WindowTest::TearDown() {
  pfResetForTests();
  reactions().clear();
  log().clear();
}

}  // namespace wintest
