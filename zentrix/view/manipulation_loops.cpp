#include "zentrix/host/drawing_space.h"
#include "zentrix/view/manipulation_loops.h"

#include <cmath>
#include <optional>

#include "hoxa/commandline.h"
#include "platform/cursor.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "zentrix/host/hidden_lines.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/host/module_state.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/resource_instance.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/view/coordinate_conversions.h"
#include "zentrix/view/current_viewport.h"
#include "zentrix/view/paper_view.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_hand_over.h"
#include "zentrix/view/view_state.h"
#include "zentrix/view/visible_view_size.h"
#include "zentrix/window/frame_drawing.h"
#include "zentrix/window/gl_vendor.h"
#include "zentrix/window/host_window_subclass.h"
#include "zentrix/window/overlay_paint.h"

namespace zentrix {
namespace {

// hds_grread: only keys and picks / the pointer's moves too.
constexpr int kPickOnly = 8;
constexpr int kTrackPointer = 15;

// What the board's own driver skips as too small to redraw.
constexpr double kSmallestTurn = 0.5;        // degrees
constexpr double kSmallestSizeChange = 1e-8;  // drawing units

// Degrees the view turns while the pointer crosses the visible view height.
constexpr double kDegreesPerViewHeight = 180.0;

int inputType(int type, const resbuf& input) {
  if (type == kInputKey && input.type == RTSHORT && input.value.int16 == kEnterKey) return kInputEnded;
  return type;
}

HxGePoint3d pointOf(const resbuf& input) {
  return HxGePoint3d(input.value.point[0], input.value.point[1], input.value.point[2]);
}

HxGePoint3d userToWorldPoint(HxGePoint3d point) {
  userToWorld(point, false);
  return point;
}

HxGePoint3d userToDisplayPoint(const HxGePoint3d& point) {
  HxGePoint3d display = userToWorldPoint(point);
  worldToDisplay(display, false);
  return display;
}

// The loop over pointer moves: onMove gets each move's point (user
// coordinates). Answers the last hds_grread result: positive when the user
// ended the loop with a click, Enter or the right button.
template <typename OnMove>
int followPointer(OnMove onMove) {
  for (;;) {
    int type = 0;
    resbuf input{};
    const int status = hds_grread(kTrackPointer, &type, &input);
    if (status <= 0) return status;
    type = inputType(type, input);
    if (type == kInputPicked || type == kInputEnded) return status;
    if (type == kInputMoved) onMove(pointOf(input));
  }
}

// The host window takes the cursor at once, not only at the pointer's next move.
void refreshHostCursor() {
  if (const HWND host = hostDrawingWindow()) {
    SendMessage(host, WM_SETCURSOR, reinterpret_cast<WPARAM>(host), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

void showManipulationCursor(UINT cursorId) {
  setModuleCursor(LoadCursor(resourceInstance(), cursorId));
  ShowCursor(TRUE);
  refreshHostCursor();
}

// The loop has ended: the overlay is meant to be seen again, the host takes
// its cursor back, and its window is hidden while the view is handed over.
void endLoop() {
  viewState().activateOverlay(1);
  ShowCursor(FALSE);
  setModuleCursor(nullptr);
  refreshHostCursor();
  setHostPaintEnabled(false);
  if (const HWND host = hostDrawingWindow()) ShowWindow(host, SW_HIDE);
}

void showHostWindow() {
  if (const HWND host = hostDrawingWindow()) {
    ShowWindow(host, SW_SHOW);
    UpdateWindow(host);
  }
  setHostPaintEnabled(true);
}

void invalidateHostWindow() {
  if (const HWND host = hostDrawingWindow()) InvalidateRect(host, nullptr, TRUE);
}

void finalPicture(bool handedOver) {
  switch (viewState().mode) {
    case kWireframe:
      invalidateHostWindow();
      break;
    case kRender:
      drawOverlayPicture();
      break;
    case kHiddenLine:
      if (handedOver) {
        regenerateHiddenLines();
      } else {
        invalidateHostWindow();
      }
      break;
  }
}

void resetRotation() {
  ViewState& state = viewState();
  state.angleA = 0.0;
  state.angleB = 0.0;
  state.rotationCentre = HxGePoint3d(0.0, 0.0, 0.0);
}

// The user coordinate system turned to the screen: its axes are the
// directions the pointer turns the view about.
void alignUserSystemWithScreen() {
  quietHostVariables();
  setHostPaintEnabled(false);
  if (const HWND host = hostDrawingWindow()) ShowWindow(host, SW_HIDE);
  hds_command(RTSTR, "_ucs", RTSTR, "_view", 0);
  showHostWindow();
  ViewState& state = viewState();
  if (const std::optional<HxGePoint3d> x = readPointVariable("ucsxdir")) state.axisA = HxGeVector3d(x->x, x->y, x->z);
  if (const std::optional<HxGePoint3d> y = readPointVariable("ucsydir")) state.axisB = HxGeVector3d(y->x, y->y, y->z);
}

// In a layout zoomed so far into the paper that only a part of the current
// viewport shows, the overlay zoomed about the middle of that part; the host
// zoomed about the viewport's centre and is panned to match.
void centreVisiblePartAfterZoom() {
  if (!inPaperLayout()) return;
  const std::optional<PaperRect> viewport = currentViewportCorners();
  if (!viewport) return;
  RECT client{};
  GetClientRect(hostDrawingWindow(), &client);
  const std::optional<PaperWindow> paper = currentPaperWindow(client.right, client.bottom);
  if (!paper || !zoomedInto(*paper, *viewport)) return;
  HxGePoint3d paperCentre((paper->area.left + paper->area.right) / 2.0, (paper->area.bottom + paper->area.top) / 2.0,
                          0.0);
  if (!paperToDisplay(paperCentre, false) || !displayToWorld(paperCentre, false)) return;
  HxGePoint3d from = visibleViewCentre();
  // The host's pan reads user coordinates.
  worldToUser(from, false);
  worldToUser(paperCentre, false);
  const double fromPoint[3] = {from.x, from.y, from.z};
  const double toPoint[3] = {paperCentre.x, paperCentre.y, paperCentre.z};
  quietHostVariables();
  hds_command(RTSTR, "''._pan", RT3DPOINT, fromPoint, RT3DPOINT, toPoint, 0);
  restoreHostVariables();
}

}  // namespace

int pickReferencePoint(const char* prompt, resbuf& input) {
  hds_printf("\n%s", prompt);
  for (;;) {
    int type = 0;
    const int status = hds_grread(kPickOnly, &type, &input);
    if (status < 0) return 1;
    if (status == 0) return 0;
    type = inputType(type, input);
    if (type == kInputEnded) return 1;
    if (type == kInputPicked) return 0;
  }
}

void rotateInteractively(const HxGePoint3d& centre, bool remember) {
  ViewState& state = viewState();
  updateProjection();
  resbuf reference{};
  if (pickReferencePoint(loadText(TextId::referencePointPrompt), reference) != 0) {
    resetRotation();
    return;
  }
  hds_printf("\n");
  const HxGePoint3d start = userToDisplayPoint(pointOf(reference));
  const double viewSize = readRealVariable("VIEWSIZE").value_or(state.viewSize);
  const double degreesPerUnit = kDegreesPerViewHeight / visibleViewSize(viewSize);
  state.rotationCentre = centre;
  if (remember) state.pickedCentre = centre;

  alignUserSystemWithScreen();
  showManipulationCursor(CursorId::rotate);
  const bool skipSmallChanges = vendorFlags().ownBoardDriver;
  double drawnB = 0.0;
  double drawnA = 0.0;
  const int ended = followPointer([&](const HxGePoint3d& at) {
    const HxGePoint3d p = userToDisplayPoint(at);
    state.angleB = (p.x - start.x) * degreesPerUnit;
    state.angleA = -(p.y - start.y) * degreesPerUnit;
    if (skipSmallChanges) {
      if (std::fabs(state.angleB - drawnB) <= kSmallestTurn && std::fabs(state.angleA - drawnA) <= kSmallestTurn) {
        return;
      }
      drawnB = state.angleB;
      drawnA = state.angleA;
    }
    drawManipulationFrame();
  });
  endLoop();

  const bool handedOver = ended > 0;
  if (handedOver) {
    sendRotationToHost();
    hds_command(RTSTR, "_ucs", RTSTR, "_prev", 0);
  } else {
    hds_command(RTSTR, "_ucs", RTSTR, "_prev", 0);
    // The turn is dropped before the overlay shows the host's view again.
    resetRotation();
    updateProjection();
    setHostPaintEnabled(true);
  }
  restoreHostVariables();
  showHostWindow();
  // Handed over, the last frame's projection and turn together are the
  // host's new view: the final picture is drawn with both.
  finalPicture(handedOver);
  resetRotation();
}

void zoomInteractively() {
  ViewState& state = viewState();
  resbuf reference{};
  if (pickReferencePoint(loadText(TextId::zoomReferencePrompt), reference) != 0) return;
  hds_printf("\n");
  const double startY = userToDisplayPoint(pointOf(reference)).y;
  const double startSize = state.viewSize;
  const double visibleSize = visibleViewSize(startSize);
  // Over a part of a viewport the pointer travels a visible height only.
  const double gain = visibleSize < startSize ? 2.0 * startSize / visibleSize : 2.0;

  showManipulationCursor(CursorId::zoom);
  const bool skipSmallChanges = vendorFlags().ownBoardDriver;
  double drawnSize = 0.0;
  const int ended = followPointer([&](const HxGePoint3d& at) {
    const double d = startY - userToDisplayPoint(at).y;
    const double change = d > 0.0 ? d * gain : 0.5 * gain * d;
    const double size = startSize + change;
    if (!(size > 0.0)) return;
    state.viewSize = size;
    reloadProjection();
    if (skipSmallChanges) {
      if (std::fabs(size - drawnSize) <= kSmallestSizeChange) return;
      drawnSize = size;
    }
    drawManipulationFrame();
  });
  endLoop();

  const bool handedOver = ended > 0;
  if (handedOver) {
    sendZoomToHost(startSize);
  } else {
    updateProjection();
  }
  centreVisiblePartAfterZoom();
  showHostWindow();
  finalPicture(handedOver);
}

void panInteractively() {
  ViewState& state = viewState();
  resbuf reference{};
  if (pickReferencePoint(loadText(TextId::panReferencePrompt), reference) != 0) return;
  hds_printf("\n");
  HxGePoint3d previous = userToWorldPoint(pointOf(reference));
  HxGePoint3d centre = state.viewCentre;
  const HxGePoint3d startCentre = centre;

  showManipulationCursor(CursorId::pan);
  const bool skipSmallChanges = vendorFlags().ownBoardDriver;
  const int ended = followPointer([&](const HxGePoint3d& at) {
    const HxGePoint3d p = userToWorldPoint(at);
    // Steps below single precision would make the picture creep.
    const HxGeVector3d d(static_cast<float>(p.x - previous.x), static_cast<float>(p.y - previous.y),
                         static_cast<float>(p.z - previous.z));
    centre = centre - d;
    state.viewCentre = centre;
    reloadProjection();
    previous = p;
    if (skipSmallChanges && d.x == 0.0 && d.y == 0.0 && d.z == 0.0) return;
    drawManipulationFrame();
  });
  endLoop();

  const bool handedOver = ended > 0;
  if (handedOver) {
    HxGePoint3d to = centre;
    HxGePoint3d from = startCentre;
    worldToUser(to, false);
    worldToUser(from, false);
    sendPanToHost(to, from);
  } else {
    updateProjection();
  }
  showHostWindow();
  finalPicture(handedOver);
}

}  // namespace zentrix
