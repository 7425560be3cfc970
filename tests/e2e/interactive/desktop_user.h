#pragma once
// A person at the X display, as far as a test can be one: finds the hoxa
// window, moves the pointer, presses buttons and keys, looks at the window
// and closes it. Input is sent to the window as the server would deliver it.
// Xlib stays inside the .cpp: its names clash with the platform's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DesktopUser {
 public:
  DesktopUser();
  ~DesktopUser();
  DesktopUser(const DesktopUser&) = delete;
  DesktopUser& operator=(const DesktopUser&) = delete;

  bool connect(const std::string& display);
  // Waits for a mapped top-level window of class "Hoxa"; false when none
  // shows up within the patience.
  bool findHoxaWindow(int patienceMs = 20000);
  int windowWidth() const;
  int windowHeight() const;
  std::string windowTitle() const;

  void moveTo(int x, int y);
  // button 1 left, 3 right
  void click(int button, int x, int y);
  // Types printable text, with shift where the keyboard map needs it.
  void type(const std::string& text);
  // A key by its X name: "Return", "BackSpace", "Escape".
  void pressKey(const std::string& keyName);
  // The window manager's close request.
  void closeWindow();

  // What the window shows, row-major 0x00BBGGRR.
  std::vector<std::uint32_t> look() const;

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
};
