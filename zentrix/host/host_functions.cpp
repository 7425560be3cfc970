/*
 * Registers two functions with the host under a name and a code, and later picks the handler by
 * that code, so defining, undefining and dispatching must share the same constants.
 */
#include "zentrix/host/host_functions.h"

#include "hoxa/commandline.h"
#include "zentrix/host/hidden_lines.h"
#include "zentrix/model/scene_selection.h"

namespace zentrix {

void defineHostFunctions() {
  hds_defun(kSceneSetFunctionName, kSceneSetFunctionCode);
  hds_defun(kHiddenLineFunctionName, kHiddenLineFunctionCode);
}

void undefineHostFunctions() {
  hds_undef(kSceneSetFunctionName, kSceneSetFunctionCode);
  hds_undef(kHiddenLineFunctionName, kHiddenLineFunctionCode);
}

void invokeHostFunction() {
  // Must precede the dispatch, since afterwards it would replace a handler's result.
  hds_retvoid();
  switch (hds_getfuncode()) {
    case kSceneSetFunctionCode:
      sceneSetFunction();
      break;
    case kHiddenLineFunctionCode:
      regenerateHiddenLines();
      break;
    default:
      break;
  }
}

}  // namespace zentrix
