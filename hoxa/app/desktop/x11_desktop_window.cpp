// The desktop window on an X server, through Xlib. The only file that sees
// Xlib's headers; it includes nothing of the platform's.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "../desktop_window.h"

namespace {

// A request the server refused (a failed XPutImage, say) must not end the
// program the way Xlib's default handler does; the picture just stays stale.
int noteProtocolError(Display*, XErrorEvent* error) {
  // Xlib ignores the handler's return value; returning at all is what lets the program carry on.
  std::fprintf(stderr, "hoxa: the X server refused a request (error %d)\n", error->error_code);
  return 0;
}

// Where a visual's 8-bit channel goes in a pixel value.
struct Channel {
  int shift = 0;
  int bits = 8;
};

// A mask of 0x07E0 gives shift 5 and 6 bits. An empty mask keeps the defaults, because countr_zero
// would return the full width of the type and place() must not shift by that much.
Channel channelOf(unsigned long mask) {
  Channel c;
  if (mask == 0) return c;
  c.shift = std::countr_zero(mask);
  c.bits = std::popcount(mask);
  return c;
}

// Scales an 8-bit value to the channel's width, then moves it into position. For a 5-bit channel
// at shift 11, 255 becomes 31 and then 0xF800; for a 10-bit channel it becomes 1020 before the
// shift.
unsigned long place(unsigned value8, const Channel& c) {
  const unsigned value = c.bits >= 8 ? value8 << (c.bits - 8) : value8 >> (8 - c.bits);
  return static_cast<unsigned long>(value) << c.shift;
}

// Keys whose character the command line must see whatever the keyboard map
// says; the rest type what the map gives them.
bool fixedCharacter(KeySym key, char& c) {
  switch (key) {
    case XK_Return:
    case XK_KP_Enter:
      c = '\r';
      return true;
    case XK_Escape:
      c = 27;
      return true;
    case XK_BackSpace:
      c = 8;
      return true;
    case XK_Tab:
      c = '\t';
      return true;
    case XK_Delete:
    case XK_KP_Delete:
      c = 127;
      return true;
    default:
      return false;
  }
}

// The constructor only stores its arguments; create() must succeed before the other methods are
// used. The picture is kept in pixels_ in the server's format, so exposed areas can be redrawn
// without asking the program for them again.
class X11DesktopWindow final : public DesktopWindow {
 public:
  X11DesktopWindow(Display* display, int width, int height) : display_(display), width_(width), height_(height) {}

  // Copes with a create() that stopped halfway, since whatever was not made is still null or 0.
  // The connection is closed last because the other releases need it.
  ~X11DesktopWindow() override {
    if (image_ != nullptr) {
      image_->data = nullptr;  // the pixels belong to pixels_
      XDestroyImage(image_);
    }
    if (cursor_ != 0) XFreeCursor(display_, cursor_);
    if (gc_ != nullptr) XFreeGC(display_, gc_);
    if (window_ != 0) XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }

  X11DesktopWindow(const X11DesktopWindow&) = delete;
  X11DesktopWindow& operator=(const X11DesktopWindow&) = delete;

  // On false, error says why and what was already made stays in the members for the destructor to
  // release.
  bool create(const std::string& title, std::string& error) {
    const int screen = DefaultScreen(display_);
    Visual* visual = DefaultVisual(display_, screen);
    const int depth = DefaultDepth(display_, screen);
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(visual);
    int found = 0;
    // The list belongs to us and is freed below, so the class and the masks are read out first.
    XVisualInfo* info = XGetVisualInfo(display_, VisualIDMask, &wanted, &found);
    const bool trueColor = info != nullptr && found > 0 && info->c_class == TrueColor;
    if (trueColor) {
      red_ = channelOf(info->red_mask);
      green_ = channelOf(info->green_mask);
      blue_ = channelOf(info->blue_mask);
    }
    if (info != nullptr) XFree(info);
    // place() computes pixel values straight from the channel masks, which only works when pixels
    // are not indices into a colour map.
    if (!trueColor) {
      error = "the X display has no true-colour visual to show the screen with";
      return false;
    }

    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(width_),
                                  static_cast<unsigned>(height_), 0, BlackPixel(display_, screen),
                                  BlackPixel(display_, screen));
    if (window_ == 0) {
      error = "cannot create an X window";
      return false;
    }
    // The picture is the platform's screen pixel for pixel, so the window
    // keeps that size.
    XSizeHints* hints = XAllocSizeHints();
    // If the allocation fails the window still works; it merely lacks the fixed size.
    if (hints != nullptr) {
      hints->flags = PMinSize | PMaxSize;
      hints->min_width = hints->max_width = width_;
      hints->min_height = hints->max_height = height_;
      XSetWMNormalHints(display_, window_, hints);
      XFree(hints);
    }
    deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    // Having asked for this protocol, the window gets a ClientMessage when the user closes it,
    // which translate() turns into a close request. Without it the window manager may simply cut
    // the connection.
    XSetWMProtocols(display_, window_, &deleteWindow_, 1);
    XClassHint classHint{};
    // XClassHint takes pointers to non-const char, so the names are arrays rather than literals.
    char name[] = "hoxa";
    char className[] = "Hoxa";
    classHint.res_name = name;
    classHint.res_class = className;
    XSetClassHint(display_, window_, &classHint);
    setTitle(title);
    // Chosen before the window is mapped, so that the first Expose is not missed.
    // StructureNotifyMask is what brings DestroyNotify.
    XSelectInput(display_, window_,
                 ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     StructureNotifyMask);

    gc_ = XCreateGC(display_, window_, 0, nullptr);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    // The image points into pixels_ and does not copy it, so the vector must not be resized while
    // the image exists. Rows are width_ * 4 bytes apart, padded to 32 bits.
    image_ = XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                          reinterpret_cast<char*>(pixels_.data()), static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), 32, width_ * 4);
    if (gc_ == nullptr || image_ == nullptr) {
      error = "cannot make the X image for the screen";
      return false;
    }
    // Pixels are written as native 32-bit words; Xlib swaps them if the
    // server wants the other order.
    if (image_->bits_per_pixel == 32) {
      image_->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
      directPixels_ = true;
    }
    XMapWindow(display_, window_);
    XFlush(display_);
    return true;
  }

  // A timeout of 0 only collects what has arrived, a negative one waits without limit, and larger
  // values are capped at INT_MAX milliseconds. New inputs are added behind those already in
  // events.
  void waitForInput(long long timeoutMilliseconds, std::vector<DesktopInput>& events) override {
    XFlush(display_);
    // Xlib may already have read events into its own queue. The socket would then look idle and
    // poll would sleep on them, so the queue is checked first.
    if (XPending(display_) == 0 && timeoutMilliseconds != 0) {
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      const int timeout = timeoutMilliseconds < 0 ? -1 : static_cast<int>(std::min<long long>(timeoutMilliseconds, INT_MAX));
      // A signal is not input, so an interrupted wait starts again with the same timeout.
      while (::poll(&connection, 1, timeout) < 0 && errno == EINTR) {
      }
    }
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      translate(event, events);
    }
  }

  // The first row in pixels is row firstRow of the screen, not row 0. Rows past the bottom are
  // cut: at height 240, 20 rows from 230 become 10.
  void showRows(const std::uint32_t* pixels, int firstRow, int rowCount) override {
    firstRow = std::clamp(firstRow, 0, height_);
    rowCount = std::clamp(rowCount, 0, height_ - firstRow);
    if (rowCount == 0) return;
    for (int y = firstRow; y < firstRow + rowCount; ++y) {
      const std::uint32_t* from = pixels + static_cast<std::size_t>(y - firstRow) * static_cast<std::size_t>(width_);
      for (int x = 0; x < width_; ++x) {
        // Red is in the lowest byte. 0x00FF8000 is blue 255, green 128 and red 0, which a visual
        // with red at shift 16 and blue at 0 stores as 0x000080FF.
        const std::uint32_t bgr = from[x];
        const unsigned long value =
            place(bgr & 0xFF, red_) | place((bgr >> 8) & 0xFF, green_) | place((bgr >> 16) & 0xFF, blue_);
        if (directPixels_) {
          pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
              static_cast<std::uint32_t>(value);
        } else {
          XPutPixel(image_, x, y, value);
        }
      }
    }
    // Only the rows just converted are sent; the others in pixels_ are still current for a later
    // Expose.
    putImage(0, firstRow, width_, rowCount);
  }

  void setTitle(const std::string& title) override {
    XStoreName(display_, window_, title.c_str());
    // Window managers that read the UTF-8 name show that one instead.
    const Atom utf8Name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    // Format 8 means the length is counted in bytes, without a terminator.
    XChangeProperty(display_, window_, utf8Name, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  }

  void setCursor(const DesktopCursor* cursor) override {
    if (window_ == 0) return;
    // No cursor, or one that can't be made, gives 0, and the window then falls back to the cursor
    // it inherits.
    const ::Cursor made = cursor != nullptr ? makeCursor(*cursor) : 0;
    if (made != 0) {
      XDefineCursor(display_, window_, made);
    } else {
      XUndefineCursor(display_, window_);
    }
    // The old cursor is released only after the window has stopped using it, and the flush makes
    // the change visible without waiting for the next round of input.
    if (cursor_ != 0) XFreeCursor(display_, cursor_);
    cursor_ = made;
    XFlush(display_);
  }

 private:
  // Two bitmaps, bit order least significant first: the image (1 black,
  // 0 white) and its mask (1 shown).
  ::Cursor makeCursor(const DesktopCursor& cursor) {
    if (cursor.width <= 0 || cursor.height <= 0 || cursor.width > 256 || cursor.height > 256) return 0;
    // Rows are padded to whole bytes, so a width of 17 takes 3.
    const int rowBytes = (cursor.width + 7) / 8;
    std::vector<char> image(static_cast<std::size_t>(rowBytes * cursor.height), 0);
    std::vector<char> mask(image.size(), 0);
    // Rows or characters missing from the description stay transparent, because both bitmaps start
    // out as zeros.
    for (int y = 0; y < cursor.height && y < static_cast<int>(cursor.rows.size()); ++y) {
      const std::string& row = cursor.rows[static_cast<std::size_t>(y)];
      for (int x = 0; x < cursor.width && x < static_cast<int>(row.size()); ++x) {
        const char c = row[static_cast<std::size_t>(x)];
        if (c == '.') continue;
        // In a cursor 17 wide, x = 10 and y = 2 land in byte 2 * 3 + 1 = 7, at bit value 1 << 2 =
        // 4.
        const std::size_t at = static_cast<std::size_t>(y * rowBytes + x / 8);
        const char bit = static_cast<char>(1 << (x % 8));
        mask[at] = static_cast<char>(mask[at] | bit);
        // An 'o' is shown but left 0, hence white; any other character except '.' comes out black.
        if (c != 'o') image[at] = static_cast<char>(image[at] | bit);
      }
    }
    const unsigned width = static_cast<unsigned>(cursor.width);
    const unsigned height = static_cast<unsigned>(cursor.height);
    const Pixmap source = XCreateBitmapFromData(display_, window_, image.data(), width, height);
    const Pixmap shape = XCreateBitmapFromData(display_, window_, mask.data(), width, height);
    ::Cursor made = 0;
    if (source != 0 && shape != 0) {
      XColor black{};
      XColor white{};
      // XColor channels are 16 bits wide, so full white is 0xFFFF; the zeroed one is already
      // black.
      white.red = white.green = white.blue = 0xFFFF;
      black.flags = white.flags = DoRed | DoGreen | DoBlue;
      // The server refuses a hot spot outside the bitmap, so it is pulled to the nearest edge.
      const unsigned hotX = static_cast<unsigned>(std::clamp(cursor.hotX, 0, cursor.width - 1));
      const unsigned hotY = static_cast<unsigned>(std::clamp(cursor.hotY, 0, cursor.height - 1));
      made = XCreatePixmapCursor(display_, source, shape, &black, &white, hotX, hotY);
    }
    // The pixmaps can go as soon as the cursor has been requested; the cursor does not depend on
    // them afterwards.
    if (source != 0) XFreePixmap(display_, source);
    if (shape != 0) XFreePixmap(display_, shape);
    return made;
  }

  void putImage(int x, int y, int width, int height) {
    // Source and destination share the same corner because image and window correspond pixel for
    // pixel.
    XPutImage(display_, window_, gc_, image_, x, y, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  }

  // Turns one X event into any number of inputs. Cases that break have filled in input, which is
  // added at the end; those that return have nothing to add or have added it themselves.
  void translate(XEvent& event, std::vector<DesktopInput>& events) {
    DesktopInput input;
    switch (event.type) {
      case Expose: {
        const XExposeEvent& e = event.xexpose;
        const int x = std::clamp(e.x, 0, width_);
        const int y = std::clamp(e.y, 0, height_);
        // The exposed area is cut to the picture: in a window 320 wide, x = 300 with width 40
        // redraws 20 columns.
        putImage(x, y, std::min(e.width, width_ - x), std::min(e.height, height_ - y));
        return;
      }
      case MotionNotify:
        // Only where the pointer is now matters, not every step of the way.
        if (!events.empty() && events.back().kind == DesktopInput::kPointerMoved) events.pop_back();
        input.kind = DesktopInput::kPointerMoved;
        input.x = event.xmotion.x;
        input.y = event.xmotion.y;
        break;
      case ButtonPress:
      case ButtonRelease:
        // The middle button is dropped, as are buttons 4 and 5, which X uses for the wheel.
        if (event.xbutton.button != Button1 && event.xbutton.button != Button3) return;
        input.kind = DesktopInput::kButton;
        input.leftButton = event.xbutton.button == Button1;
        input.pressed = event.type == ButtonPress;
        input.x = event.xbutton.x;
        input.y = event.xbutton.y;
        break;
      case KeyPress: {
        char typed[16];
        KeySym key = NoSymbol;
        // The text is not terminated, so only length counts. A key such as Shift gives length 0
        // and adds no input.
        const int length = XLookupString(&event.xkey, typed, sizeof typed, &key, nullptr);
        char fixed = 0;
        if (fixedCharacter(key, fixed)) {
          events.push_back(DesktopInput{DesktopInput::kCharacter, 0, 0, true, true, fixed});
        } else {
          for (int i = 0; i < length; ++i)
            events.push_back(DesktopInput{DesktopInput::kCharacter, 0, 0, true, true, typed[i]});
        }
        return;
      }
      case ClientMessage:
        // The first data word names the protocol; messages for anything else are ignored.
        if (event.xclient.format != 32 || static_cast<Atom>(event.xclient.data.l[0]) != deleteWindow_) return;
        input.kind = DesktopInput::kCloseRequested;
        break;
      case DestroyNotify:
        if (event.xdestroywindow.window != window_) return;
        // The window is already gone on the server. Clearing the id keeps setCursor() and the
        // destructor from using it again.
        window_ = 0;
        input.kind = DesktopInput::kCloseRequested;
        break;
      default:
        return;
    }
    events.push_back(input);
  }

  Display* display_;
  int width_;
  int height_;
  ::Window window_ = 0;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  // One word per pixel of the window, top row first; image_ reads from here.
  std::vector<std::uint32_t> pixels_;
  bool directPixels_ = false;
  Channel red_, green_, blue_;
  Atom deleteWindow_ = 0;
  ::Cursor cursor_ = 0;  // ours, defined on the window; 0: the desktop's own
};

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(int width, int height, const std::string& title,
                                                   std::string& error) {
  const char* name = std::getenv("DISPLAY");
  // Checked here so that a missing display gets its own message, distinct from one that is named
  // but can't be opened.
  if (name == nullptr || *name == '\0') {
    error = "no X display to open the window on (DISPLAY is not set)";
    return nullptr;
  }
  Display* display = XOpenDisplay(name);
  if (display == nullptr) {
    error = std::string("cannot open the X display \"") + name + "\"";
    return nullptr;
  }
  // The handler applies to the whole process, and it has to be in place before create() sends its
  // first requests.
  XSetErrorHandler(noteProtocolError);
  auto window = std::make_unique<X11DesktopWindow>(display, width, height);
  // The window object already owns the connection, so on failure its destructor closes it along
  // with whatever create() had made.
  if (!window->create(title, error)) return nullptr;
  return window;
}
