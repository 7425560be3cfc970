#include "zentrix/view/paper_window.h"

#include <algorithm>

namespace zentrix {

PaperWindow paperWindowFor(int clientWidth, int clientHeight, double centreX, double centreY,
                           double paperHeight) {
  const double paperWidth = static_cast<double>(clientWidth) / clientHeight * paperHeight;
  PaperWindow window;
  window.area = PaperRect{centreX - paperWidth / 2.0, centreY - paperHeight / 2.0, centreX + paperWidth / 2.0,
                          centreY + paperHeight / 2.0};
  window.pixelsPerUnit = clientHeight / paperHeight;
  return window;
}

bool zoomedInto(const PaperWindow& window, const PaperRect& viewport) {
  return window.area.width() < viewport.width() && window.area.height() < viewport.height();
}

PaperRect visiblePart(const PaperWindow& window, const PaperRect& viewport) {
  return PaperRect{std::max(viewport.left, window.area.left), std::max(viewport.bottom, window.area.bottom),
                   std::min(viewport.right, window.area.right), std::min(viewport.top, window.area.top)};
}

}  // namespace zentrix
