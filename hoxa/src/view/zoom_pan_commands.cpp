// ZOOM and PAN: the current viewport's window on the drawing made larger,
// smaller or moved, without changing the direction of view.
#include <cmath>
#include <cstdio>

#include "hoxa/commandline.h"
#include "view/view_fitting.h"
#include "view/view_prompts.h"
#include "view/view_session.h"

namespace hoxa::view {

namespace {

// Turns prompt answers into a changed copy of the current viewport's view record and hands it to
// setView, so a cancel or an unusable answer on the way leaves the display as it was. zoomCommand
// splits on the kind of answer and passes the work to the scale, centre or window function;
// panCommand works alone. Previous is the one choice that bypasses setView. A cancel returns
// RTCAN, a refused view RTERROR, and Enter that ends a command early RTNORM.
bool setView(const HxViewRecord& view) {
  if (hxviewSetCurrentView(view)) return true;
  hxcmdPrint("\n** The view cannot be shown **\n");
  return false;
}

// The height a scale factor asks for, or 0 when it cannot be used here.
double scaledHeight(const HxViewRecord& view, const ScaleText& scale) {
  // Dividing by the factor means a larger factor shows less of the drawing at a larger size: a
  // view 10 high at factor 2 becomes 5 high, and a floating viewport 6 paper units high at factor
  // 2 shows a height of 3.
  switch (scale.relative) {
    case ScaleText::kCurrentView:
      return view.height / scale.factor;
    case ScaleText::kLimits:
      return drawingLimits().maxPoint().y / scale.factor;
    case ScaleText::kPaperSpace: {
      const Viewport& viewport = currentViewport();
      if (currentKind() != HxViewportKind::kFloating) return 0.0;
      // n model units to a paper unit across the viewport's paper height.
      return (viewport.upper[1] - viewport.lower[1]) / scale.factor;
    }
  }
  return 0.0;
}

int zoomByScale(const ScaleText& scale) {
  HxViewRecord view = currentViewport().view;
  const double height = scaledHeight(view, scale);
  // The negated test also turns away NaN, which a plain height <= 0.0 would let through.
  if (!(height > 0.0)) {
    hxcmdPrint("\n** A scale relative to paper space needs a floating viewport **\n");
    return RTERROR;
  }
  view.height = height;
  return setView(view) ? RTNORM : RTERROR;
}

int zoomCentre() {
  HxViewRecord view = currentViewport().view;
  const ViewAnswer centre = askPoint("\nSpecify center point: ");
  if (centre.kind == ViewAnswer::kCancel) return RTCAN;
  if (centre.kind == ViewAnswer::kPoint) {
    // The view's centre is held in display coordinates, so the picked point is converted first;
    // Enter skips this and keeps the present centre.
    const HxGePoint3d d = userToDisplay(view, centre.point);
    view.centre = HxGePoint2d(d.x, d.y);
  }
  char prompt[96];
  std::snprintf(prompt, sizeof prompt, "\nEnter magnification or height <%.4f>: ", view.height);
  for (;;) {
    const ViewAnswer size = askView(prompt, nullptr);
    if (size.kind == ViewAnswer::kCancel) return RTCAN;
    // A bare positive number is a height here, not a factor: 2 makes the view 2 high, while text
    // parsed as a factor of 2 on the current view halves its height.
    if (size.kind == ViewAnswer::kNumber && size.number > 0.0) {
      view.height = size.number;
    } else if (size.kind == ViewAnswer::kText || size.kind == ViewAnswer::kNumber) {
      ScaleText scale;
      const double height = parseScale(size.text, scale) ? scaledHeight(view, scale) : 0.0;
      if (!(height > 0.0)) {
        hxcmdPrint("\nA positive height or a magnification such as 2x is needed.\n");
        continue;
      }
      view.height = height;
    } else if (size.kind != ViewAnswer::kEnter) {
      hxcmdPrint("\nA positive height or a magnification such as 2x is needed.\n");
      continue;
    }
    // Enter at the size prompt arrives here with the height untouched, so the view is at most
    // recentred.
    return setView(view) ? RTNORM : RTERROR;
  }
}

// A null firstCorner means the corner is still to be asked for; zoomCommand passes a point when
// its own prompt was answered with one. Enter at either corner ends without a change.
int zoomWindow(const double* firstCorner) {
  double first[3];
  if (firstCorner != nullptr) {
    for (int i = 0; i < 3; ++i) first[i] = firstCorner[i];
  } else {
    const ViewAnswer corner = askPoint("\nSpecify first corner: ");
    if (corner.kind != ViewAnswer::kPoint) return corner.kind == ViewAnswer::kCancel ? RTCAN : RTNORM;
    for (int i = 0; i < 3; ++i) first[i] = corner.point[i];
  }
  const ViewAnswer opposite = askPoint("\nSpecify opposite corner: ", first);
  if (opposite.kind != ViewAnswer::kPoint) return opposite.kind == ViewAnswer::kCancel ? RTCAN : RTNORM;
  const HxViewRecord view = currentViewport().view;
  const HxGePoint3d a = userToDisplay(view, first);
  const HxGePoint3d b = userToDisplay(view, opposite.point);
  // The corners are compared in display x and y, so two points that differ only in depth along the
  // view count as the same and are refused.
  if (a.x == b.x && a.y == b.y) {
    hxcmdPrint("\n** The window needs two different corners **\n");
    return RTERROR;
  }
  return setView(windowOf(view, a, b, currentAspect())) ? RTNORM : RTERROR;
}

int zoomScalePrompt() {
  for (;;) {
    const ViewAnswer answer = askView("\nEnter a scale factor (nX or nXP): ", nullptr);
    if (answer.kind == ViewAnswer::kCancel) return RTCAN;
    if (answer.kind == ViewAnswer::kEnter) return RTNORM;
    ScaleText scale;
    if ((answer.kind == ViewAnswer::kText || answer.kind == ViewAnswer::kNumber) && parseScale(answer.text, scale)) {
      return zoomByScale(scale);
    }
    hxcmdPrint("\nA scale factor such as 2, 2x or 2xp is needed.\n");
  }
}

int zoomCommand() {
  for (;;) {
    const ViewAnswer answer = askView(
        "\nSpecify corner of window, enter a scale factor (nX or nXP), or\n"
        "[All/Center/Extents/Previous/Scale/Window] <real time>: ",
        "All Center Extents Previous Scale Window");
    switch (answer.kind) {
      case ViewAnswer::kCancel:
        return RTCAN;
      case ViewAnswer::kEnter:
        // Zooming in real time follows the pointer; a script has none to follow.
        return RTNORM;
      case ViewAnswer::kPoint:
        return zoomWindow(answer.point);
      case ViewAnswer::kKeyword: {
        const HxViewRecord view = currentViewport().view;
        if (answer.keyword == "Center") return zoomCentre();
        if (answer.keyword == "Window") return zoomWindow(nullptr);
        if (answer.keyword == "Scale") return zoomScalePrompt();
        if (answer.keyword == "Previous") {
          if (!hxviewPreviousView()) hxcmdPrint("\n** No previous view is saved **\n");
          return RTNORM;
        }
        // Only All and Extents get this far, since the other keywords have already returned.
        HxDbExtents box = extentsOrLimits();
        // All widens the box to take in the limits: objects reaching x = 5 with limits reaching x
        // = 12 give a box reaching at least 12.
        if (answer.keyword == "All") box.addExt(drawingLimits());
        return setView(fittedTo(view, box, currentAspect())) ? RTNORM : RTERROR;
      }
      case ViewAnswer::kNumber:
      case ViewAnswer::kText: {
        ScaleText scale;
        if (parseScale(answer.text, scale)) return zoomByScale(scale);
        break;
      }
    }
    hxcmdPrint("\nA corner, a scale factor such as 2x, or one of All, Center, Extents, Previous, Scale, Window is needed.\n");
  }
}

int panCommand() {
  const ViewAnswer base = askPoint("\nSpecify base point or displacement: ");
  if (base.kind != ViewAnswer::kPoint) return base.kind == ViewAnswer::kCancel ? RTCAN : RTNORM;
  const ViewAnswer second = askPoint("\nSpecify second point: ", base.point);
  if (second.kind == ViewAnswer::kCancel) return RTCAN;
  HxViewRecord view = currentViewport().view;
  const double origin[3] = {0.0, 0.0, 0.0};
  // Enter at the second point: the first was the displacement itself.
  const double* from = second.kind == ViewAnswer::kPoint ? base.point : origin;
  const double* to = second.kind == ViewAnswer::kPoint ? second.point : base.point;
  // Both points go through the same view, so their difference is the shift as seen on the display.
  // Where display and user axes agree, moving from (2, 3) to (5, 3) shifts the centre by 2 - 5 =
  // -3 in x; a displacement of (3, 0) measured from the origin gives the same.
  const HxGePoint3d a = userToDisplay(view, from);
  const HxGePoint3d b = userToDisplay(view, to);
  // The drawing follows the pointer, so the window moves the other way.
  view.centre = HxGePoint2d(view.centre.x + (a.x - b.x), view.centre.y + (a.y - b.y));
  return setView(view) ? RTNORM : RTERROR;
}

const HxHostCommand kZoomPanCommands[] = {
    {"ZOOM", zoomCommand, HX_HOST_CMD_TRANSPARENT},
    {"PAN", panCommand, HX_HOST_CMD_TRANSPARENT},
};
// Being a namespace-scope object, this is constructed without any call from the code here. The 2
// must be kept equal to the number of rows in the table above.
const HxHostCommandRegistrar kRegisterZoomPan(kZoomPanCommands, 2);

}  // namespace

}  // namespace hoxa::view
