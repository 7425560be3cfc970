// The desktop window of a program built without a window system to show it on.
#include "../desktop_window.h"

std::unique_ptr<DesktopWindow> DesktopWindow::open(int, int, const std::string&, std::string& error) {
  error = "the interactive window is not available: this hoxa was built without X11";
  return nullptr;
}
