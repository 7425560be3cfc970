#include "zentrix/host/module_wide_state.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_state.h"

namespace zentrix {

void resetViewSubsystem() {
  // The host is not asked again here: the library may be on its way out,
  // and attaching reads the view afresh.
  ViewState& state = viewState();
  state = ViewState(state.cvport);
  forgetVisibleViewCentre();
}

}  // namespace zentrix
