#pragma once
// The interactive front end of the hoxa program: a window on the user's
// desktop that shows the platform's composed screen and gives the user's
// pointer and keys to the platform, as its own input would arrive.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "desktop_window.h"

class InteractiveWindow {
 public:
  // Opens a window the size of the platform's screen (which must exist);
  // nullptr with a message when that cannot be done.
  static std::unique_ptr<InteractiveWindow> open(std::string& error);

  InteractiveWindow(std::unique_ptr<DesktopWindow> window, int width, int height);
  ~InteractiveWindow();
  InteractiveWindow(const InteractiveWindow&) = delete;
  InteractiveWindow& operator=(const InteractiveWindow&) = delete;

  // One round of the session: shows what changed on the screen, waits for
  // the user or the next timer, and posts the user's input to the platform
  // (the caller pumps it). Switches the platform to the real clock, since a
  // person is now the one who makes time pass. False once the session is
  // over: the window was closed, the program was asked to quit or QUIT or
  // END ended the session's work. From the first step on, modal dialogs
  // that the script does not answer wait for the user, who answers them in
  // the window.
  bool step();
  // Runs the session to its end, the command line taking its input from it.
  void run();
  bool ended() const;

 private:
  void showChangedRows();
  void showLastTextLine();
  void showCursor();
  void forward(const DesktopInput& input);
  // While long work runs: an Escape the user pressed goes to the platform
  // at once, ahead of what came before it; the rest waits for its turn.
  void passBreakKey();

  std::unique_ptr<DesktopWindow> window_;
  int width_;
  int height_;
  std::vector<std::uint32_t> shown_;  // what the desktop window shows now; empty before the first picture
  std::string title_;
  const void* cursor_ = nullptr;  // the platform's cursor the desktop window shows now
  bool closed_ = false;
  bool answersDialogs_ = false;
  std::deque<DesktopInput> pending_;  // arrived, not yet given to the platform
};
