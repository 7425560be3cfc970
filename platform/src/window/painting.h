#pragma once
// Update regions and the paints they produce.
#include "window/window_records.h"

namespace pf::win {

// Which children an invalidation or validation reaches: as the parent's
// WS_CLIPCHILDREN says (a parent that does not clip its children paints over
// them, so they must paint again), all of them, or none.
enum class Children { ByStyle, All, None };

// clientArea null means the whole client area.
void invalidateWindow(HWND hwnd, const RECT* clientArea, bool erase, Children children);
void validateWindow(HWND hwnd, const RECT* clientArea, Children children);
// Invalidates whatever shows through where `leaving` was: its parent and
// siblings, or for a top-level window the desktop and the other top-level
// windows. A window that went out of sight uncovers only the windows below
// it; one that moved or changed places may have uncovered any of them.
enum class Uncovered { WindowsBelow, AnyWindow };
void exposeScreenArea(HWND leaving, const RECT& screenArea, Uncovered uncovered);
// The first shown window (parents before children) whose update region waits
// for a paint; filter non-null restricts the search to that window.
HWND windowAwaitingPaint(HWND filter);
// Sends WM_PAINT now to the window (and children as asked) when it waits for one.
void paintNow(HWND hwnd, Children children);
void eraseNow(HWND hwnd, Children children);

}  // namespace pf::win
