#pragma once
// A window on the user's real desktop that shows a picture of the platform's
// screen and reports what the user does in it. Kept free of the window
// system's own headers: their names (Window, Cursor, None, Bool...) would
// clash with the platform's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct DesktopInput {
  enum Kind {
    kPointerMoved,
    kButton,          // left or right, pressed or released
    kCharacter,       // a key that types a character
    kCloseRequested,  // the window's close button, or the window went away
  } kind = kPointerMoved;
  int x = 0;  // window pixels: the same as screen pixels, the picture is 1:1
  int y = 0;
  bool leftButton = true;
  bool pressed = true;
  char character = 0;
};

// A cursor image: rows of '.' (transparent), '#' (black), 'o' (white) and
// 'x' (shown as black: the desktop has no inverting cursor pixels).
struct DesktopCursor {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<std::string> rows;
};

class DesktopWindow {
 public:
  // nullptr with a message when there is no desktop to open it on (or the
  // program was built without support for one).
  static std::unique_ptr<DesktopWindow> open(int width, int height, const std::string& title,
                                             std::string& error);

  virtual ~DesktopWindow() = default;

  // Waits until input arrives or the time runs out (milliseconds; negative:
  // no limit), then appends every input event that arrived. Pending drawing
  // is sent to the desktop before waiting.
  virtual void waitForInput(long long timeoutMilliseconds, std::vector<DesktopInput>& events) = 0;
  // Replaces rows [firstRow, firstRow + rowCount) of the picture with
  // 0x00BBGGRR pixels, a full width per row.
  virtual void showRows(const std::uint32_t* pixels, int firstRow, int rowCount) = 0;
  virtual void setTitle(const std::string& title) = 0;
  // The pointer's shape over the window; null gives the desktop's own.
  virtual void setCursor(const DesktopCursor* cursor) = 0;
};
