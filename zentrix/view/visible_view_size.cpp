/*
 * Scales a view height by the share of the floating viewport's paper height that lies in the
 * drawing window, falling back to the given height at each early exit.
 */
#include "zentrix/host/drawing_space.h"
#include "zentrix/view/visible_view_size.h"

#include <optional>

#include "platform/window.h"
#include "zentrix/host/module_state.h"
#include "zentrix/view/current_viewport.h"
#include "zentrix/view/paper_view.h"
#include "zentrix/view/paper_window.h"

namespace zentrix {

double visibleViewSize(double size) {
  if (!inPaperLayout()) return size;
  const std::optional<PaperRect> viewport = currentViewportCorners();
  if (!viewport) return size;
  // The paper window of the full client area, as the projection uses it.
  RECT client{};
  GetClientRect(hostDrawingWindow(), &client);
  const std::optional<PaperWindow> paper = currentPaperWindow(client.right, client.bottom);
  if (!paper || !zoomedInto(*paper, *viewport)) return size;
  // A viewport 8 high with 2 in sight turns a size of 100 into 25.
  return size * visiblePart(*paper, *viewport).height() / viewport->height();
}

}  // namespace zentrix
