/*
 * Replaces a window's procedure at run time and checks who sees each message, then covers default
 * processing. The replacement records a message first and either answers it or hands it to the
 * saved procedure, which writes to the shared log. Comparing the two records shows what was passed
 * on.
 */
#include "window_test_support.h"

using namespace wintest;

namespace {
class SubclassingTest : public WindowTest {};

// Kept at file scope because a window procedure is a plain function and cannot carry state of its
// own.
WNDPROC previousProc = nullptr;
std::vector<UINT> subclassSaw;

LRESULT subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  subclassSaw.push_back(message);
  if (message == WM_USER + 1) return 11;  // swallowed
  return CallWindowProc(previousProc, hwnd, message, wParam, lParam);
}
}  // namespace

TEST_F(SubclassingTest, TheReplacementSeesMessagesFirstAndCanPassThemOn) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  pfPumpMessages();
  subclassSaw.clear();
  // Installing a procedure returns the one it replaces, which the replacement needs for passing
  // messages on.
  previousProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
  EXPECT_EQ(previousProc, recordingProc);
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(subclassProc));
  log().clear();

  EXPECT_EQ(SendMessage(w, WM_USER + 1, 0, 0), 11);
  SendMessage(w, WM_USER + 2, 0, 0);
  PostMessage(w, WM_USER + 3, 0, 0);
  pfPumpMessages();
  EXPECT_EQ(subclassSaw, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
  EXPECT_EQ(messagesOf(w), (std::vector<UINT>{WM_USER + 2, WM_USER + 3})) << "only what was passed on";

  // Restoring the saved procedure takes the subclass out of the path.
  EXPECT_EQ(SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc)),
            reinterpret_cast<LONG_PTR>(subclassProc));
  subclassSaw.clear();
  SendMessage(w, WM_USER + 1, 0, 0);
  EXPECT_TRUE(subclassSaw.empty());
  // The count is 1 because the first send of this message was swallowed and never reached the log.
  EXPECT_EQ(received(WM_USER + 1).size(), 1u);
}

TEST_F(SubclassingTest, ANullProcedureIsRefused) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  // A refused change returns 0 and leaves the current procedure in place.
  EXPECT_EQ(SetWindowLongPtr(w, GWLP_WNDPROC, 0), 0);
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(recordingProc));
  EXPECT_EQ(CallWindowProc(nullptr, w, WM_USER, 0, 0), 0);
}

TEST_F(SubclassingTest, DefaultProcessingOfTheCommonMessages) {
  HWND w = makeTopLevel({0, 0, 10, 10});
  EXPECT_EQ(DefWindowProc(w, WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), FALSE) << "no class cursor";
  EXPECT_EQ(DefWindowProc(w, WM_ERASEBKGND, 0, 0), 0) << "no class brush";
  EXPECT_EQ(DefWindowProc(w, 0x9988, 1, 0), 0) << "private messages pass through";
  InvalidateRect(w, nullptr, FALSE);
  DefWindowProc(w, WM_PAINT, 0, 0);
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE)) << "WM_PAINT validates";
  // The recording procedure lets this message through to default processing, which destroys the
  // window.
  SendMessage(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w));
}
