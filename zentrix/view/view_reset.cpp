#include "zentrix/host/module_wide_state.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_state.h"

namespace zentrix {

void resetViewSubsystem() {
  // The host is not asked again here: the library may be on its way out,
  // and attaching reads the view afresh. A state never made is not made
  // now, as making it would ask the host.
  forgetVisibleViewCentre();
  if (!viewStateMade()) return;
  ViewState& state = viewState();
  state = ViewState(state.cvport);
}

}  // namespace zentrix
