#include "zentrix/host/host_variables.h"

#include "hoxa/hds.h"
#include "hoxa/memory.h"

namespace zentrix {

std::optional<int> readHostInteger(const char* name) {
  resbuf value{};
  if (hds_getvar(name, &value) != RTNORM) return std::nullopt;
  switch (value.type) {
    case RTSHORT:
      return value.value.int16;
    case RTLONG:
      return value.value.int32;
    case RTSTR:
      hoxa_free(value.value.text);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

bool floatingViewportIsCurrent() {
  const std::optional<int> tileMode = readHostInteger("TILEMODE");
  if (!tileMode || *tileMode != 0) return false;
  const std::optional<int> currentViewport = readHostInteger("CVPORT");
  return currentViewport && *currentViewport != 1;
}

}  // namespace zentrix
