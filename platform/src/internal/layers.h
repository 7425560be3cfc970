#pragma once
// How the platform's own layers meet: the window layer (window tree, queue,
// timers, input), the screen layer (framebuffer, GDI, GL binding) and the
// resource layer (libraries, resources, cursors, dialogs, message boxes,
// menus, profiles, help). Not part of the platform's public interface.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/types.h"

namespace pf {

// --- provided by the window layer -------------------------------------------
bool windowIsLive(HWND hwnd);
// Screen rectangles of a window's client area and of the whole window.
RECT clientAreaOnScreen(HWND hwnd);
RECT windowAreaOnScreen(HWND hwnd);
// The screen pixels a window may draw on, as disjoint screen rectangles:
// its client area (or whole window) clipped by every ancestor's client area,
// empty when it or an ancestor is hidden, less the visible siblings above it
// when it (or the ancestor at that level) has WS_CLIPSIBLINGS, less its visible
// children when it has WS_CLIPCHILDREN, less top-level windows above its own
// top-level window.
std::vector<RECT> visibleScreenRects(HWND hwnd, bool clientOnly);
// A number that changes whenever the result of clientAreaOnScreen,
// windowAreaOnScreen, visibleScreenRects or windowIsLive may change for any
// window (the screen's size aside), so that callers may keep what they got
// while it stays the same.
std::uint64_t windowLayoutGeneration();

// Non-client layout of top-level windows: WS_CAPTION gives a caption bar and
// a menu bar, when the window has a menu, lies under it; both span the whole
// window width. Child windows have no non-client area.
constexpr int kCaptionHeight = 20;
constexpr int kMenuBarHeight = 20;
// The menu bar of a top-level window (the menu handle given to CreateWindowEx
// for a window without WS_CHILD; child windows carry their id there instead,
// and have no menu). Setting it re-lays the client area (WM_SIZE when the
// client size changes); false for child or dead windows.
HMENU windowMenu(HWND hwnd);
bool setWindowMenu(HWND hwnd, HMENU menu);
// Called by the resource layer when a menu's items change or the menu goes
// away, so the menu bars that show it are painted again.
void menuBarChanged(HMENU menu);

// Every layer registers what pfResetForTests must clear; hooks run in reverse
// order of registration.
void registerResetHook(std::function<void()> hook);

// Milliseconds until the earliest timer of any window falls due on the clock
// in use: 0 when one is due now, -1 when no timer is set. A modal dialog's own
// loop asks it to decide whether waiting can still change anything.
long long millisecondsToNextTimer();
// The pointer position in screen coordinates, as mouse input left it
// (GetCursorPos reports it).
POINT pointerPosition();

// --- provided by the screen layer -------------------------------------------
// Paints screen areas that no window covers any more with the desktop colour.
void paintDesktop(const RECT& screenArea);
// Fills rectangles of the screen with a colour (through the display depth's
// quantisation), clipped to `clip`.
void fillScreen(const std::vector<RECT>& clip, const RECT& area, COLORREF color);
// Called by the window layer before a window goes away, so device contexts
// and GL surfaces bound to it let go of it.
void windowDestroyed(HWND hwnd);
// Called by the window layer when a window's client area changes size, so a
// GL back buffer bound to it takes the new size before the next frame is
// rendered (SwapBuffers and wglMakeCurrent catch up as well, one frame late).
void windowClientResized(HWND hwnd);

// --- provided by the resource layer -----------------------------------------
// Called by the window layer for every window that goes away (dialogs and
// their controls keep records keyed by window); unknown windows are ignored.
void dialogWindowDestroyed(HWND hwnd);

// Rectangle helpers shared by the layers.
inline bool rectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT intersectRects(const RECT& a, const RECT& b);
// a minus b, as up to four disjoint rectangles appended to `out`.
void subtractRect(const RECT& a, const RECT& b, std::vector<RECT>& out);
bool pointInRect(const RECT& r, int x, int y);

}  // namespace pf
