#include "zentrix/view/view_state.h"

namespace zentrix {

ViewState& viewState() {
  static ViewState state;
  return state;
}

void resetViewTransient() {
  ViewState& state = viewState();
  state.overlayActive = 0;
  state.paperViewportId = HxDbObjectId::kNull;
  state.suspendCount = 0;
  state.projectionDirty = 0;
}

// The view variables are not read yet: there is no projection to feed.
void readViewFromHost() {}

}  // namespace zentrix
