/*
 * Reads a viewport's number through a cast, whose null result gives 0.
 */
#include "zentrix/model/paper_viewport.h"

#include "hoxa/db_viewport.h"

namespace zentrix {

int paperViewportNumber(const HxDbEntity* entity) {
  const HxDbViewport* viewport = HxDbViewport::cast(entity);
  return viewport != nullptr ? viewport->number() : 0;
}

}  // namespace zentrix
