// Registration of the resource layer's reset hook.
#include "resources/layer_reset.h"

#include "internal/layers.h"

namespace pf::res {

void ensureResetHook() {
  static const bool registered = [] {
    pf::registerResetHook([] {
      clearDialogState();
      clearMenus();
      clearCursorState();
      clearMessageBoxState();
      clearHelpLog();
    });
    return true;
  }();
  (void)registered;
}

}  // namespace pf::res
