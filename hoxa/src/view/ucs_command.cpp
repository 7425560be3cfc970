// UCS: the user coordinate system moved, turned, aligned with the view or
// the world, and taken back.
#include <cmath>

#include "hoxa/commandline.h"
#include "hoxa/sysvar.h"
#include "view/view_fitting.h"
#include "view/view_prompts.h"
#include "view/view_session.h"

namespace hoxa::view {

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

// Axis 0, 1 or 2 of the UCS: the other two turn about it, counter-clockwise
// seen from its tip.
HxUcs rotated(const HxUcs& ucs, int axis, double angle) {
  const HxGeVector3d axes[3] = {ucs.xAxis, ucs.yAxis, ucs.zAxis()};
  // The turn is about the UCS's own axis, and the origin stays put. With axis 2 and a quarter
  // turn, X becomes the old Y and Y the old minus X. Z is not stored here, because zAxis() follows
  // from the two turned axes.
  const HxGeMatrix3d turn = HxGeMatrix3d::rotation(angle, axes[axis]);
  HxUcs result = ucs;
  result.xAxis = turn.applyToVector(ucs.xAxis);
  result.yAxis = turn.applyToVector(ucs.yAxis);
  return result;
}

// Reads the UCS that is current at the moment of the call, so typed points have to be converted
// before hxviewSetUcs replaces it.
HxGePoint3d userToWorld(const double point[3]) {
  return currentUcs().toWorld() * HxGePoint3d(point[0], point[1], point[2]);
}

// Enter takes the quarter turn the prompt offers, and a typed 90 reaches the same 1.5708 through
// angleOf. The turn applies to the current UCS, so successive turns add up.
int rotateAbout(int axis) {
  static const char* const kPrompts[3] = {"\nSpecify rotation angle about X axis <90>: ",
                                          "\nSpecify rotation angle about Y axis <90>: ",
                                          "\nSpecify rotation angle about Z axis <90>: "};
  for (;;) {
    ViewAnswer answer = askView(kPrompts[axis], nullptr);
    if (answer.kind == ViewAnswer::kCancel) return RTCAN;
    double angle = kQuarterTurn;
    if (answer.kind == ViewAnswer::kNumber) {
      angle = angleOf(answer);
    } else if (answer.kind != ViewAnswer::kEnter) {
      hxcmdPrint("\nAn angle is needed.\n");
      continue;
    }
    return hxviewSetUcs(rotated(currentUcs(), axis, angle)) ? RTNORM : RTERROR;
  }
}

int moveOrigin() {
  const ViewAnswer answer = askPoint("\nSpecify new origin point <0,0,0>: ");
  if (answer.kind == ViewAnswer::kCancel) return RTCAN;
  HxUcs ucs = currentUcs();
  // On Enter the origin is kept, which is what <0,0,0> means in user coordinates: the current
  // origin. hxviewSetUcs still puts an entry on the stack in that case.
  if (answer.kind == ViewAnswer::kPoint) ucs.origin = userToWorld(answer.point);
  return hxviewSetUcs(ucs) ? RTNORM : RTERROR;
}

// Both points are read in the old UCS, since the new one is set only at the end; a cancel at
// either prompt therefore changes nothing.
int alongZAxis() {
  const ViewAnswer origin = askPoint("\nSpecify new origin point <0,0,0>: ");
  if (origin.kind == ViewAnswer::kCancel) return RTCAN;
  HxUcs ucs = currentUcs();
  const double zero[3] = {0, 0, 0};
  const HxGePoint3d newOrigin = userToWorld(origin.kind == ViewAnswer::kPoint ? origin.point : zero);
  const ViewAnswer tip = askPoint("\nSpecify point on positive portion of Z-axis: ");
  if (tip.kind == ViewAnswer::kCancel) return RTCAN;
  // Enter at the second prompt keeps the present Z direction, so only the origin moves and X and Y
  // are derived afresh.
  HxGeVector3d z = tip.kind == ViewAnswer::kPoint ? userToWorld(tip.point) - newOrigin : ucs.zAxis();
  // Written as a negated comparison so that a length that is not a number is refused along with
  // zero.
  if (!(z.length() > 0.0)) {
    hxcmdPrint("\n** The Z axis needs a point away from the origin **\n");
    return RTERROR;
  }
  z.normalize();
  ucs.origin = newOrigin;
  // A Z direction alone leaves the turn about it open. The arbitrary axis rule picks X from Z, and
  // Z cross X then completes a right-handed set.
  ucs.xAxis = hxgeArbitraryXAxis(z);
  ucs.yAxis = z.crossProduct(ucs.xAxis);
  return hxviewSetUcs(ucs) ? RTNORM : RTERROR;
}

// The frame's axes already contain the view's twist, so X runs to the right and Y up on the
// screen. The origin is kept.
int toView() {
  const HxViewFrame frame = hxviewFrame(currentViewport().view);
  HxUcs ucs = currentUcs();
  ucs.xAxis = frame.xAxis;
  ucs.yAxis = frame.yAxis;
  return hxviewSetUcs(ucs) ? RTNORM : RTERROR;
}

int toWorld() { return hxviewSetUcs(HxUcs()) ? RTNORM : RTERROR; }

int toPrevious() {
  if (hxviewPreviousUcs()) return RTNORM;
  hxcmdPrint("\n** No previous UCS is saved **\n");
  return RTNORM;
}

// UCSFOLLOW: a new UCS brings its plan view.
void followUcs() {
  int16_t follow = 0;
  // A variable that cannot be read counts as switched off.
  if (!HxSysVarRegistry::instance().getInt16("UCSFOLLOW", follow) || follow == 0) return;
  HxViewRecord view = currentViewport().view;
  const HxUcs& ucs = currentUcs();
  view.direction = ucs.zAxis();
  // The twist is worked out for the new direction and puts the UCS's X axis to the right. Both
  // must be set before fittedTo, which measures the drawing along the view's display axes.
  view.twist = hxviewTwistFor(view.direction, ucs.xAxis);
  hxviewSetCurrentView(fittedTo(view, extentsOrLimits(), currentAspect()));
}

int ucsCommand() {
  for (;;) {
    const ViewAnswer answer =
        askView("\nSpecify origin of UCS or [Origin/Previous/View/World/X/Y/Z/ZAxis] <World>: ",
                "Origin Previous View World X Y Z ZAxis");
    int status = RTNORM;
    switch (answer.kind) {
      case ViewAnswer::kCancel:
        return RTCAN;
      case ViewAnswer::kEnter:
        status = toWorld();
        break;
      case ViewAnswer::kPoint: {
        // A point given straight away moves the origin just as the Origin option does, without a
        // second prompt.
        HxUcs ucs = currentUcs();
        ucs.origin = userToWorld(answer.point);
        status = hxviewSetUcs(ucs) ? RTNORM : RTERROR;
        break;
      }
      case ViewAnswer::kKeyword:
        if (answer.keyword == "Origin") status = moveOrigin();
        if (answer.keyword == "Previous") return toPrevious();
        if (answer.keyword == "View") status = toView();
        if (answer.keyword == "World") status = toWorld();
        if (answer.keyword == "X") status = rotateAbout(0);
        if (answer.keyword == "Y") status = rotateAbout(1);
        if (answer.keyword == "Z") status = rotateAbout(2);
        if (answer.keyword == "ZAxis") status = alongZAxis();
        break;
      default:
        hxcmdPrint("\nOne of these is needed: a point, Origin, Previous, View, World, X, Y, Z or ZAxis.\n");
        continue;
    }
    // After a cancel or a refused UCS nothing has changed, so the view is left as it is.
    if (status == RTNORM) followUcs();
    return status;
  }
}

const HxHostCommand kUcsCommands[] = {{"UCS", ucsCommand, HX_HOST_CMD_MODAL}};
const HxHostCommandRegistrar kRegisterUcs(kUcsCommands, 1);

}  // namespace

}  // namespace hoxa::view
