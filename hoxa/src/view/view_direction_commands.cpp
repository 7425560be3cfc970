// PLAN, VPOINT and DVIEW: the direction the current viewport looks from,
// and perspective.
#include <cmath>
#include <cstdio>

#include "hoxa/commandline.h"
#include "view/view_fitting.h"
#include "view/view_prompts.h"
#include "view/view_session.h"

namespace hoxa::view {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// A new direction of view keeps the centre where it was unless the drawing
// is fitted in afterwards.
HxViewRecord looking(HxViewRecord view, const HxGeVector3d& direction, double twist) {
  // The centre is stored in display coordinates, which change meaning with the direction, so its
  // world point is taken before the direction is replaced. Looking down with the target at 0,0,0,
  // centre 5,3 is world 5,3,0; seen from direction 1,0,0 without twist, the same point becomes
  // centre 3,0.
  const HxGePoint3d centre = hxviewCentreWorld(view);
  view.direction = direction;
  view.twist = twist;
  const HxGePoint3d d = hxviewWorldToDisplay(hxviewFrame(view), centre);
  view.centre = HxGePoint2d(d.x, d.y);
  return view;
}

int showFitted(const HxViewRecord& view) {
  hxcmdPrint("\nRegenerating model.");
  if (!hxviewSetCurrentView(fittedTo(view, extentsOrLimits(), currentAspect()))) {
    hxcmdPrint("\n** The view cannot be shown **\n");
    return RTERROR;
  }
  return RTNORM;
}

int planCommand() {
  for (;;) {
    const ViewAnswer answer = askView("\nEnter an option [Current ucs/Ucs/World] <Current>: ", "Current Ucs World");
    if (answer.kind == ViewAnswer::kCancel) return RTCAN;
    // Current, Ucs and Enter all go on with this copy; World alone replaces it. The current UCS
    // itself is not changed by the command.
    HxUcs ucs = currentUcs();
    if (answer.kind == ViewAnswer::kKeyword && answer.keyword == "World") {
      ucs = HxUcs();
    } else if (answer.kind == ViewAnswer::kKeyword && answer.keyword == "Ucs") {
      hxcmdPrint("\n** There are no named user coordinate systems; the current one is used **");
    } else if (answer.kind != ViewAnswer::kEnter && !(answer.kind == ViewAnswer::kKeyword)) {
      hxcmdPrint("\nOne of these is needed: Current ucs, Ucs, World.\n");
      continue;
    }
    HxViewRecord view = currentViewport().view;
    // A plan view is a parallel one, so perspective left on by DVIEW is switched off.
    view.perspective = false;
    const HxGeVector3d z = ucs.zAxis();
    return showFitted(looking(view, z, hxviewTwistFor(z, ucs.xAxis)));
  }
}

// Shows the current angle in degrees and gives the answer back in radians: 0.7854 is offered as
// <45> with a %.0f format, and a typed 30 comes back as 0.5236. The format must take exactly one
// double. Because current is passed by value, a caller may give one variable as both current and
// radians.
int askDegrees(const char* format, double current, double& radians) {
  char prompt[96];
  std::snprintf(prompt, sizeof prompt, format, current / kRadiansPerDegree);
  for (;;) {
    const ViewAnswer answer = askView(prompt, nullptr);
    if (answer.kind == ViewAnswer::kCancel) return RTCAN;
    if (answer.kind == ViewAnswer::kEnter) {
      // Enter returns the exact current angle, not the rounded one in the prompt. On a cancel
      // radians is not touched.
      radians = current;
      return RTNORM;
    }
    if (answer.kind == ViewAnswer::kNumber) {
      radians = angleOf(answer);
      return RTNORM;
    }
    hxcmdPrint("\nAn angle is needed.\n");
  }
}

int vpointCommand() {
  for (;;) {
    const ViewAnswer answer =
        askView("\nSpecify a view point or [Rotate] <display compass and tripod>: ", "Rotate");
    if (answer.kind == ViewAnswer::kCancel) return RTCAN;
    // There is no compass to show; Enter keeps the view.
    if (answer.kind == ViewAnswer::kEnter) return RTNORM;
    HxViewRecord view = currentViewport().view;
    view.perspective = false;
    HxGeVector3d direction;
    if (answer.kind == ViewAnswer::kPoint) {
      // View points are world coordinates, whatever the UCS.
      direction = HxGeVector3d(answer.point[0], answer.point[1], answer.point[2]);
      // The negated test refuses a zero vector and one whose length is not a number, then asks
      // again.
      if (!(direction.length() > 0.0)) {
        hxcmdPrint("\n** The view point must not be the origin **\n");
        continue;
      }
    } else if (answer.kind == ViewAnswer::kKeyword) {
      const HxGeVector3d n = view.direction.normal();
      double inPlane = std::atan2(n.y, n.x);
      // For a unit vector z is the sine of the angle from the XY plane. Rounding can carry it
      // slightly past 1, where asin gives no number, hence the clamp. Direction 1,1,1 offers 45
      // and 35 degrees.
      double fromPlane = std::asin(std::fmax(-1.0, std::fmin(1.0, n.z)));
      if (askDegrees("\nEnter angle in XY plane from X axis <%.0f>: ", inPlane, inPlane) != RTNORM) return RTCAN;
      if (askDegrees("\nEnter angle from XY plane <%.0f>: ", fromPlane, fromPlane) != RTNORM) return RTCAN;
      // Turns the two angles back into a unit vector: 45 degrees in the plane and 30 from it give
      // about 0.612, 0.612, 0.5.
      direction = HxGeVector3d(std::cos(fromPlane) * std::cos(inPlane), std::cos(fromPlane) * std::sin(inPlane),
                               std::sin(fromPlane));
    } else {
      hxcmdPrint("\nA view point x,y,z or Rotate is needed.\n");
      continue;
    }
    // With no twist the frame's X axis stays horizontal, so world Z points up the screen.
    return showFitted(looking(view, direction, 0.0));
  }
}

// DVIEW: enough of it to look from a distance in perspective, turn the view
// and go back to a parallel view.
int dviewCommand() {
  // The selection only chooses what to preview while dragging; there is no dragging here.
  for (;;) {
    const ViewAnswer answer = askView("\nSelect objects or <use DVIEWBLOCK>: ", nullptr);
    if (answer.kind == ViewAnswer::kCancel) return RTCAN;
    if (answer.kind == ViewAnswer::kEnter) break;
  }
  // A working copy that the options below add to one after another, so a twist and a distance
  // given in turn both take effect.
  HxViewRecord view = currentViewport().view;
  for (;;) {
    const ViewAnswer answer = askView("\nEnter option [Distance/TWist/Off/eXit]: ", "Distance TWist Off eXit");
    if (answer.kind == ViewAnswer::kCancel) return RTCAN;
    if (answer.kind == ViewAnswer::kEnter || (answer.kind == ViewAnswer::kKeyword && answer.keyword == "eXit")) break;
    if (answer.kind != ViewAnswer::kKeyword) {
      hxcmdPrint("\nOne of these is needed: Distance, TWist, Off, eXit.\n");
      continue;
    }
    if (answer.keyword == "Off") {
      view.perspective = false;
    } else if (answer.keyword == "TWist") {
      // The answer goes into a local first; the copy's twist changes only when an angle was
      // accepted.
      double twist = view.twist;
      if (askDegrees("\nSpecify view twist angle <%.2f>: ", view.twist, twist) != RTNORM) return RTCAN;
      view.twist = twist;
    } else {
      char prompt[96];
      std::snprintf(prompt, sizeof prompt, "\nSpecify new camera/target distance <%.4f>: ",
                    view.perspective ? view.cameraDistance : view.height * 2.0);
      const ViewAnswer distance = askView(prompt, nullptr);
      if (distance.kind == ViewAnswer::kCancel) return RTCAN;
      if (distance.kind == ViewAnswer::kNumber && distance.number > 0.0) {
        view.cameraDistance = distance.number;
      } else if (distance.kind == ViewAnswer::kEnter) {
        // Enter has to mean the distance the prompt offered, so the same twice-the-height default
        // is computed here from the exact height.
        if (!view.perspective) view.cameraDistance = view.height * 2.0;
      } else {
        hxcmdPrint("\nA positive distance is needed.\n");
        // Goes back to the option prompt, not the distance prompt, and skips both switching on
        // perspective and the update below.
        continue;
      }
      view.perspective = true;
    }
    hxviewSetCurrentView(view);
  }
  return hxviewSetCurrentView(view) ? RTNORM : RTERROR;
}

const HxHostCommand kDirectionCommands[] = {
    {"PLAN", planCommand, HX_HOST_CMD_MODAL},
    {"VPOINT", vpointCommand, HX_HOST_CMD_MODAL},
    {"DVIEW", dviewCommand, HX_HOST_CMD_MODAL},
};
// The count must match the number of entries in the table above.
const HxHostCommandRegistrar kRegisterDirection(kDirectionCommands, 3);

}  // namespace

}  // namespace hoxa::view
