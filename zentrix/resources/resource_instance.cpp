#include "zentrix/resources/resource_instance.h"

#include "platform/library.h"

namespace zentrix {
namespace {

// Any object of this library serves to find the library it lives in.
const char kModuleAnchor = 0;

HINSTANCE chosenInstance = nullptr;

}  // namespace

HINSTANCE moduleInstance() {
  static HINSTANCE module = nullptr;
  if (module == nullptr) {
    module = GetModuleHandleFromAddress(&kModuleAnchor);
  }
  return module;
}

HINSTANCE resourceInstance() { return chosenInstance != nullptr ? chosenInstance : moduleInstance(); }

void setResourceInstance(HINSTANCE instance) { chosenInstance = instance; }

}  // namespace zentrix
