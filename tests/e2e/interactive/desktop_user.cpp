#include "desktop_user.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <thread>

struct DesktopUser::Connection {
  Display* display = nullptr;
  ::Window window = 0;
  int width = 0;
  int height = 0;
};

namespace {

bool isHoxaWindow(Display* display, ::Window window) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return false;
  const bool hoxa = hint.res_class != nullptr && std::strcmp(hint.res_class, "Hoxa") == 0;
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  if (!hoxa) return false;
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

std::uint32_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  const int bits = std::popcount(mask);
  return static_cast<std::uint32_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

}  // namespace

DesktopUser::DesktopUser() : x_(std::make_unique<Connection>()) {}

DesktopUser::~DesktopUser() {
  if (x_->display != nullptr) XCloseDisplay(x_->display);
}

bool DesktopUser::connect(const std::string& display) {
  x_->display = XOpenDisplay(display.c_str());
  return x_->display != nullptr;
}

bool DesktopUser::findHoxaWindow(int patienceMs) {
  Display* display = x_->display;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  while (std::chrono::steady_clock::now() < deadline) {
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
      for (unsigned i = 0; i < count && x_->window == 0; ++i) {
        if (isHoxaWindow(display, children[i])) x_->window = children[i];
      }
      if (children != nullptr) XFree(children);
    }
    if (x_->window != 0) {
      XWindowAttributes attributes{};
      XGetWindowAttributes(display, x_->window, &attributes);
      x_->width = attributes.width;
      x_->height = attributes.height;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int DesktopUser::windowWidth() const { return x_->width; }
int DesktopUser::windowHeight() const { return x_->height; }

std::string DesktopUser::windowTitle() const {
  char* name = nullptr;
  if (XFetchName(x_->display, x_->window, &name) == 0 || name == nullptr) return {};
  std::string title = name;
  XFree(name);
  return title;
}

void DesktopUser::moveTo(int x, int y) {
  XEvent event{};
  XMotionEvent& motion = event.xmotion;
  motion.type = MotionNotify;
  motion.display = x_->display;
  motion.window = x_->window;
  motion.root = DefaultRootWindow(x_->display);
  motion.time = CurrentTime;
  motion.x = motion.x_root = x;
  motion.y = motion.y_root = y;
  motion.same_screen = True;
  XSendEvent(x_->display, x_->window, True, PointerMotionMask, &event);
  XFlush(x_->display);
}

void DesktopUser::click(int button, int x, int y) {
  for (const int type : {ButtonPress, ButtonRelease}) {
    XEvent event{};
    XButtonEvent& press = event.xbutton;
    press.type = type;
    press.display = x_->display;
    press.window = x_->window;
    press.root = DefaultRootWindow(x_->display);
    press.time = CurrentTime;
    press.x = press.x_root = x;
    press.y = press.y_root = y;
    press.button = static_cast<unsigned>(button);
    press.same_screen = True;
    XSendEvent(x_->display, x_->window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
  }
  XFlush(x_->display);
}

namespace {

void sendKey(Display* display, ::Window window, KeyCode code, unsigned state) {
  for (const int type : {KeyPress, KeyRelease}) {
    XEvent event{};
    XKeyEvent& key = event.xkey;
    key.type = type;
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.time = CurrentTime;
    key.x = key.y = key.x_root = key.y_root = 1;
    key.state = state;
    key.keycode = code;
    key.same_screen = True;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  }
}

}  // namespace

void DesktopUser::type(const std::string& text) {
  for (const char c : text) {
    // Printable Latin-1 characters are their own key symbols.
    const KeySym symbol = static_cast<unsigned char>(c);
    const KeyCode code = XKeysymToKeycode(x_->display, symbol);
    XKeyEvent probe{};
    probe.display = x_->display;
    probe.keycode = code;
    const bool shifted = XLookupKeysym(&probe, 0) != symbol;
    sendKey(x_->display, x_->window, code, shifted ? ShiftMask : 0);
  }
  XFlush(x_->display);
}

void DesktopUser::pressKey(const std::string& keyName) {
  const KeyCode code = XKeysymToKeycode(x_->display, XStringToKeysym(keyName.c_str()));
  sendKey(x_->display, x_->window, code, 0);
  XFlush(x_->display);
}

void DesktopUser::closeWindow() {
  XEvent event{};
  XClientMessageEvent& message = event.xclient;
  message.type = ClientMessage;
  message.display = x_->display;
  message.window = x_->window;
  message.message_type = XInternAtom(x_->display, "WM_PROTOCOLS", False);
  message.format = 32;
  message.data.l[0] = static_cast<long>(XInternAtom(x_->display, "WM_DELETE_WINDOW", False));
  message.data.l[1] = CurrentTime;
  XSendEvent(x_->display, x_->window, False, NoEventMask, &event);
  XFlush(x_->display);
}

std::vector<std::uint32_t> DesktopUser::look() const {
  std::vector<std::uint32_t> pixels;
  XImage* image = XGetImage(x_->display, x_->window, 0, 0, static_cast<unsigned>(x_->width),
                            static_cast<unsigned>(x_->height), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<std::size_t>(x_->width) * static_cast<std::size_t>(x_->height));
  for (int y = 0; y < x_->height; ++y) {
    for (int x = 0; x < x_->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      pixels.push_back(channel(pixel, image->red_mask) | (channel(pixel, image->green_mask) << 8) |
                       (channel(pixel, image->blue_mask) << 16));
    }
  }
  XDestroyImage(image);
  return pixels;
}
