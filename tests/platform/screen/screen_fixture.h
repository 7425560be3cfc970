#pragma once
// A fresh platform with a small screen, and plain windows to draw in.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace screentest {

constexpr int kScreenWidth = 200;
constexpr int kScreenHeight = 150;
constexpr COLORREF kDesktop = RGB(10, 20, 30);
constexpr COLORREF kWindowColor = RGB(250, 250, 250);

inline LRESULT plainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pfResetForTests();
    ASSERT_TRUE(pfSetDisplayBitsPerPixel(32));
    ASSERT_TRUE(pfScreenInit(kScreenWidth, kScreenHeight));
    pfSetSysColor(COLOR_BACKGROUND, kDesktop);
    pfSetSysColor(COLOR_WINDOW, kWindowColor);
    WNDCLASS wc{};
    wc.lpfnWndProc = plainProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "ScreenTestWindow";
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  void TearDown() override { pfResetForTests(); }

  // A shown window with no caption, painted with its class background.
  HWND window(int x, int y, int width, int height, HWND parent = nullptr, DWORD extraStyle = 0) {
    const DWORD style = WS_VISIBLE | extraStyle | (parent != nullptr ? WS_CHILD : WS_POPUP);
    HWND hwnd = CreateWindowEx(0, "ScreenTestWindow", "", style, x, y, width, height, parent, nullptr, nullptr,
                               nullptr);
    EXPECT_NE(hwnd, nullptr);
    pfPumpMessages();
    return hwnd;
  }
};

// Where a file for this test may go; removed by the test when it passes.
inline std::string scratchPath(const std::string& name) {
  return ::testing::TempDir() + "screen_" + name;
}

}  // namespace screentest
