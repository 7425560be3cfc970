/*
 * Routes each host entry message to the lifecycle, host-function or drawing-binding code; an
 * unknown message does nothing and still answers 0.
 */
#include "zentrix/host/module_entry.h"

#include "zentrix/host/drawing_binding.h"
#include "zentrix/host/host_functions.h"
#include "zentrix/host/module_lifecycle.h"

namespace zentrix {

std::int32_t handleEntryMessage(std::int32_t message, void*) {
  switch (message) {
    case kInitialiseModule:
      initialiseModule();
      break;
    case kUnloadModule:
      unloadModule();
      break;
    case kDrawingLoaded:
      defineHostFunctions();
      // zx3dinit attaches as well, so a drawing that is already attached is left as it is.
      if (!attachedToDrawing()) attachToDrawing();
      break;
    case kDrawingUnloading:
      undefineHostFunctions();
      break;
    case kInvokeFunction:
      invokeHostFunction();
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace zentrix
