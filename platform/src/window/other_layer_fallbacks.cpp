// What the window layer needs from the screen and resource layers, for
// builds in which those layers are not there yet: their own definitions take
// precedence at link time. Without a screen nothing is drawn and there is no
// device context to paint with.
#include "internal/layers.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/screen.h"

__attribute__((weak)) HDC GetDC(HWND) { return nullptr; }
__attribute__((weak)) int ReleaseDC(HWND, HDC) { return 0; }
__attribute__((weak)) int FillRect(HDC, const RECT*, HBRUSH) { return 0; }
__attribute__((weak)) int pfScreenWidth() { return 0; }
__attribute__((weak)) int pfScreenHeight() { return 0; }
__attribute__((weak)) HCURSOR SetCursor(HCURSOR) { return nullptr; }

namespace pf {
__attribute__((weak)) void paintDesktop(const RECT&) {}
__attribute__((weak)) void windowDestroyed(HWND) {}
__attribute__((weak)) void windowClientResized(HWND) {}
__attribute__((weak)) void dialogWindowDestroyed(HWND) {}
}  // namespace pf
