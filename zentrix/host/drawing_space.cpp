/*
 * Turns fresh integer reads of the host's view variables into yes-or-no answers. paperIsCurrent
 * and modelViewportIsCurrent are not opposites: when CVPORT gives no integer, both are false.
 */
#include "zentrix/host/drawing_space.h"

#include <optional>

#include "zentrix/host/host_variables.h"

namespace zentrix {
namespace {

constexpr int kPerspectiveBit = 1;

}  // namespace

bool inPaperLayout() {
  const std::optional<int> tileMode = readIntegerVariable("TILEMODE");
  return tileMode && *tileMode != 1;
}

bool paperIsCurrent() {
  const std::optional<int> cvport = readIntegerVariable("CVPORT");
  return cvport && isPaperViewport(*cvport);
}

bool modelViewportIsCurrent() {
  const std::optional<int> cvport = readIntegerVariable("CVPORT");
  return cvport && !isPaperViewport(*cvport);
}

bool floatingViewportIsCurrent() {
  const std::optional<int> tileMode = readIntegerVariable("TILEMODE");
  return tileMode && *tileMode == 0 && modelViewportIsCurrent();
}

bool perspectiveViewIsOn() {
  const std::optional<int> viewMode = readIntegerVariable("VIEWMODE");
  // Other bits are ignored: a VIEWMODE of 17 gives 17 & 1 = 1, so true, while 16 gives 0, so
  // false.
  return viewMode && (*viewMode & kPerspectiveBit) != 0;
}

}  // namespace zentrix
