#pragma once
// Cursors: system cursors, cursors from resources, the current cursor and
// the display count.
#include <string>
#include <vector>

#include "platform/types.h"

constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_IBEAM = 32513;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;

// instance null: a system cursor; otherwise a cursor resource of the instance.
HCURSOR LoadCursor(HINSTANCE instance, UINT id);
HCURSOR SetCursor(HCURSOR cursor);  // returns the previous cursor; the arrow at first
HCURSOR GetCursor();
// Increments or decrements the display count; the cursor shows while it is >= 0.
int ShowCursor(BOOL show);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Resource id a cursor was loaded from (0 for system cursors), for tests.
UINT CursorResourceId(HCURSOR cursor);

// The image a cursor was loaded with: rows of '.', '#', 'o' and 'x' as in its
// CursorResource. False for system cursors and unknown handles.
struct CursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<std::string> rows;
};
bool pfGetCursorImage(HCURSOR cursor, CursorImage* image);
