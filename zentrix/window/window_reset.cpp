/*
 * Resets the window code's shared settings, from host painting to vendor flags, and releases the
 * frame batch; it does not call unsubclassHostWindow.
 */
#include "zentrix/host/module_wide_state.h"
#include "zentrix/window/background_color.h"
#include "zentrix/window/frame_batch.h"
#include "zentrix/window/gl_vendor.h"
#include "zentrix/window/host_window_subclass.h"
#include "zentrix/window/ucs_icon.h"

namespace zentrix {

void resetWindowSubsystem() {
  setHostPaintEnabled(true);
  setModuleCursor(nullptr);
  forgetUcsIcon();
  resetBackgroundColor();
  setVendorFlags(VendorFlags{});
  releaseFrameBatch();
}

}  // namespace zentrix
