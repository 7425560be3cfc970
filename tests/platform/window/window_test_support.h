#pragma once
// A window procedure that records what it is sent, windows made with it, and
// a fresh platform for every test.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/platform.h"

namespace wintest {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message any recording window got, in order.
std::vector<Received>& log();
// Messages of one kind, or everything one window got.
std::vector<Received> received(UINT message);
std::vector<UINT> messagesOf(HWND hwnd);
// Per-window reactions run inside the procedure before default processing;
// returning true means handled (with *result).
using Reaction = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
void react(HWND hwnd, Reaction reaction);

LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr const char* kClass = "TestWindow";

HWND makeTopLevel(RECT r, DWORD style = WS_VISIBLE | WS_POPUP, DWORD exStyle = 0);
HWND makeChild(HWND parent, RECT r, DWORD style = WS_VISIBLE | WS_CHILD, DWORD exStyle = 0, int id = 0);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace wintest
