#pragma once
// The part of the paper a layout shows in the drawing window, and how a
// floating viewport lies in it. All in paper-space display coordinates.
namespace zentrix {

struct PaperRect {
  double left;
  double bottom;
  double right;
  double top;

  double width() const { return right - left; }
  double height() const { return top - bottom; }
};

struct PaperWindow {
  PaperRect area;
  // Drawing-window pixels per paper unit.
  double pixelsPerUnit;
};

// The paper view is centred on (centreX, centreY) and paperHeight high; the
// window's aspect decides its width.
PaperWindow paperWindowFor(int clientWidth, int clientHeight, double centreX, double centreY,
                           double paperHeight);

// The viewport is larger than the window both ways: only a part of it shows.
bool zoomedInto(const PaperWindow& window, const PaperRect& viewport);

// The part of the viewport inside the window.
PaperRect visiblePart(const PaperWindow& window, const PaperRect& viewport);

// Drawing-window client pixels, y from the top, right and bottom excluded.
struct PixelRect {
  int left;
  int top;
  int right;
  int bottom;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// Where the host draws the picture of a floating viewport, rounded as the
// host rounds it: its border is the pixel column and row just outside (the
// border's own pixel is the one at the viewport's paper corner), the
// bottom edge counted from the window's bottom. Far outside the window it
// may reach beyond what the window shows.
PixelRect viewportPixels(const PaperWindow& window, const PaperRect& viewport, int clientHeight);

// The part of the rectangle inside a client area of the given size.
PixelRect clippedToClient(const PixelRect& rect, int clientWidth, int clientHeight);

}  // namespace zentrix
