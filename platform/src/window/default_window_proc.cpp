// What a window does with a message its procedure hands on.
#include <algorithm>
#include <cstring>

#include "platform/cursor.h"
#include "platform/gdi.h"
#include "window/non_client_painting.h"
#include "window/window_records.h"

using pf::win::findWindow;
using pf::win::Window;

namespace {
// Returns 1 only when the background was really filled; a class without a brush gives 0. A context
// fetched here is released again, but one passed in stays with the caller.
LRESULT eraseBackground(HWND hwnd, HDC given) {
  const HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtr(hwnd, GCLP_HBRBACKGROUND));
  if (brush == nullptr) return 0;
  HDC dc = given != nullptr ? given : GetDC(hwnd);
  if (dc == nullptr) return 0;
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
  if (given == nullptr) ReleaseDC(hwnd, dc);
  return 1;
}

LRESULT setCursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // A parent may choose the cursor for its children first.
  if (const Window* w = findWindow(hwnd); w != nullptr && w->isChild()) {
    // A parent that hands the message on to DefWindowProc asks its own parent in turn, so the
    // outermost ancestor has the first say and any nonzero answer stops the rest.
    if (SendMessage(w->parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
  }
  if (LOWORD(static_cast<std::uintptr_t>(lParam)) != HTCLIENT) return FALSE;
  const HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtr(hwnd, GCLP_HCURSOR));
  if (cursor == nullptr) return FALSE;
  SetCursor(cursor);
  return TRUE;
}

// One byte is kept for the terminator: "hello" into a buffer of 4 stores "hel" and returns 3. The
// check for size 0 also keeps bufferSize - 1 from wrapping round.
LRESULT copyText(const std::string& text, WPARAM bufferSize, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (out == nullptr || bufferSize == 0) return 0;
  const std::size_t n = std::min<std::size_t>(text.size(), bufferSize - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}
}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = findWindow(hwnd);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_ERASEBKGND: return eraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR: return setCursor(hwnd, wParam, lParam);
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    // BeginPaint validates the update region, so a window that draws nothing is not asked to paint
    // over and over.
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      // The text is stored before the frame is painted, so the repaint can show it.
      w->text = text != nullptr ? text : "";
      pf::win::paintNonClient(hwnd);
      return TRUE;
    }
    case WM_GETTEXT: return copyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Focus already on this window or inside it stays where it is.
        if (focus != hwnd && !pf::win::isDescendant(hwnd, focus)) SetFocus(hwnd);
      }
      return 0;
    default: return 0;
  }
}
