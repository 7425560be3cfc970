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

}  // namespace zentrix
