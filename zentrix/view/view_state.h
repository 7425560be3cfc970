#pragma once
// The view record the overlay is drawn from: what the host's view variables
// say, the interactive rotation and the display-state flags.
#include <cstdint>

#include "hoxa/db_object_id.h"

namespace zentrix {

struct ViewState {
  std::int32_t overlayActive = 0;
  HxDbObjectId paperViewportId;
  std::int32_t projectionDirty = 0;
  std::int32_t suspendCount = 0;
};

// The module's single view record.
ViewState& viewState();

// Drops what belonged to the previous drawing or view: the overlay is not
// active, the paper viewport is looked up again, nothing is suspended and no
// projection is pending.
void resetViewTransient();
// Takes the view from the host's view variables.
void readViewFromHost();

}  // namespace zentrix
