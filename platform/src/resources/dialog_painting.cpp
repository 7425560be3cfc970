// Simple GDI faces for dialogs and controls.
#include "resources/dialog_painting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/window.h"

namespace pf::dlg {
namespace {

// Paints the dialog face and its controls with stock and system brushes. paintControl takes the
// window's text, strips the mnemonic marks with shownText and then draws by the control's kind,
// background first and text and focus frame on top. Text is not measured: widths are the number of
// characters times the fixed cell width, and centring, wrapping and the group box title all rest
// on that. Nothing is kept between calls, so the look follows from the window text, the focus and
// the ControlState passed in.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 13;
constexpr int kCheckSquare = 10;
constexpr int kCheckGap = 4;

HBRUSH blackBrush() { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }
HBRUSH whiteBrush() { return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

// Right and bottom are exclusive. Empty or inverted rectangles are dropped, so callers may pass
// the result of a subtraction without testing it first.
void fill(HDC hdc, int left, int top, int right, int bottom, HBRUSH brush) {
  if (right <= left || bottom <= top) return;
  const RECT r{left, top, right, bottom};
  FillRect(hdc, &r, brush);
}

// Draws the four edges as filled strips inside the rectangle, so a thicker frame grows inwards and
// never past the right or bottom edge of a rectangle at least that thick.
void frame(HDC hdc, const RECT& r, int thickness) {
  HBRUSH black = blackBrush();
  fill(hdc, r.left, r.top, r.right, r.top + thickness, black);
  fill(hdc, r.left, r.bottom - thickness, r.right, r.bottom, black);
  fill(hdc, r.left, r.top, r.left + thickness, r.bottom, black);
  fill(hdc, r.right - thickness, r.top, r.right, r.bottom, black);
}

// Every other pixel of the rectangle's edge, in black: the control that has
// the keyboard focus.
void focusFrame(HDC hdc, const RECT& r) {
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
  const COLORREF black = RGB(0, 0, 0);
  for (int x = r.left; x < r.right; x += 2) {
    // The last row inside the rectangle is bottom - 1, as the bottom edge is exclusive.
    SetPixel(hdc, x, r.top, black);
    SetPixel(hdc, x, r.bottom - 1, black);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    SetPixel(hdc, r.left, y, black);
    SetPixel(hdc, r.right - 1, y, black);
  }
}

// "&x" marks a keyboard mnemonic and is shown as "x"; "&&" is a literal "&".
std::string shownText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Steps over the mark and keeps what follows it: "&Help" gives "Help" and "A && B" gives "A &
    // B". A single "&" at the very end has nothing to mark and is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out.push_back(text[i]);
  }
  return out;
}

std::string windowText(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

void textAt(HDC hdc, int x, int y, const std::string& text, COLORREF color) {
  if (text.empty()) return;
  // Leaves the face already painted behind the letters as it is.
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, color);
  TextOut(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// Breaks at blanks so that lines fit `columns` cells; a word longer than a
// line is cut. Explicit line breaks are kept.
std::vector<std::string> wrapped(const std::string& text, int columns) {
  std::vector<std::string> lines;
  // At least one column, since a control narrower than a cell asks for 0 and cutting off 0
  // characters would never shorten the paragraph.
  const auto width = static_cast<std::size_t>(std::max(columns, 1));
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto newline = text.find('\n', start);
    std::string paragraph = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
    while (paragraph.size() > width) {
      // The search starts at width itself, so a line may fill all its columns. With width 5, "ab
      // cd ef" has a blank at 5 and breaks into "ab cd" and "ef". The blank at the break is
      // dropped.
      const auto blank = paragraph.rfind(' ', width);
      // A blank at position 0 would give an empty line, so this case is cut at the full width too.
      if (blank == std::string::npos || blank == 0) {
        lines.push_back(paragraph.substr(0, width));
        paragraph.erase(0, width);
      } else {
        lines.push_back(paragraph.substr(0, blank));
        paragraph.erase(0, blank + 1);
      }
    }
    // The rest of the paragraph, possibly empty: blank lines keep their place and an empty text
    // still gives one line.
    lines.push_back(paragraph);
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return lines;
}

}  // namespace

void paintDialogFace(HWND dialog, HDC hdc) {
  RECT client{};
  GetClientRect(dialog, &client);
  FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

void paintControl(HWND control, const ControlState& state, HDC hdc) {
  RECT r{};
  GetClientRect(control, &r);
  const COLORREF textColor = GetSysColor(COLOR_WINDOWTEXT);
  const std::string text = shownText(windowText(control));
  // Counted after the marks are gone: "&OK" is two cells, 16 pixels, and starts at (50 - 16) / 2 =
  // 17 in a button 50 wide.
  const int textWidth = static_cast<int>(text.size()) * kCellWidth;
  const int middleY = std::max(0, (r.bottom - kCellHeight) / 2);
  const bool focused = GetFocus() == control;
  switch (state.kind) {
    case DialogControlKind::Static: {
      FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
      int y = 0;
      for (const std::string& line : wrapped(text, r.right / kCellWidth)) {
        // Lines that would start below the control are left out.
        if (y >= r.bottom) break;
        textAt(hdc, 0, y, line, textColor);
        y += kCellHeight;
      }
      break;
    }
    case DialogControlKind::Button:
    case DialogControlKind::DefaultButton:
      FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
      frame(hdc, r, state.kind == DialogControlKind::DefaultButton ? 2 : 1);
      textAt(hdc, std::max(0, (r.right - textWidth) / 2), middleY, text, textColor);
      // An inset of 3 keeps the dots clear of the frame, even the default button's, which is 2
      // thick.
      if (focused) focusFrame(hdc, RECT{3, 3, r.right - 3, r.bottom - 3});
      break;
    case DialogControlKind::CheckBox: {
      FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
      const int top = std::max(0, (r.bottom - kCheckSquare) / 2);
      const RECT square{0, top, kCheckSquare, top + kCheckSquare};
      FillRect(hdc, &square, whiteBrush());
      frame(hdc, square, 1);
      // In a control 20 high the square starts at top 5, and the mark covers 3 to 7 across and 8
      // to 12 down, 4 by 4 pixels.
      if (state.checked) fill(hdc, 3, top + 3, kCheckSquare - 3, top + kCheckSquare - 3, blackBrush());
      textAt(hdc, kCheckSquare + kCheckGap, middleY, text, textColor);
      if (focused) {
        // Two pixels before the text, which with a width of textWidth + 4 leaves two after it as
        // well.
        const int left = kCheckSquare + kCheckGap - 2;
        focusFrame(hdc, RECT{left, std::max(0, middleY - 1), std::min(static_cast<int>(r.right), left + textWidth + 4),
                             std::min(static_cast<int>(r.bottom), middleY + kCellHeight + 1)});
      }
      break;
    }
    case DialogControlKind::GroupBox: {
      // Only the frame and its title: the box is transparent (see the dialog's controls).
      const RECT box{0, kCellHeight / 2, r.right, r.bottom};
      frame(hdc, box, 1);
      if (!text.empty()) {
        // Wipes the stretch of the top line behind the title, with two pixels to spare on either
        // side. The line lies at half the cell height, so it meets the title at its middle.
        fill(hdc, 6, 0, 6 + textWidth + 4, kCellHeight, GetSysColorBrush(COLOR_BTNFACE));
        textAt(hdc, 8, 0, text, textColor);
      }
      break;
    }
    case DialogControlKind::Edit:
      FillRect(hdc, &r, whiteBrush());
      frame(hdc, r, 1);
      textAt(hdc, 2, middleY, text, textColor);
      break;
  }
}

}  // namespace pf::dlg
