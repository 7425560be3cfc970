#include "zentrix/model/foreign_view_entity.h"

#include "platform/library.h"

namespace zentrix {
namespace {

ViewEntityTest viewEntityTest = nullptr;

}  // namespace

void lookUpViewEntityTest() {
  viewEntityTest = nullptr;
  // Only a module that is already loaded counts; it is never loaded from here.
  if (HMODULE viewModule = GetModuleHandle(kViewEntityModuleName)) {
    viewEntityTest = reinterpret_cast<ViewEntityTest>(GetProcAddress(viewModule, kViewEntityTestName));
  }
}

void forgetViewEntityTest() { viewEntityTest = nullptr; }

bool hasViewEntityTest() { return viewEntityTest != nullptr; }

bool isForeignViewEntity(const HxDbEntity* entity) {
  return viewEntityTest != nullptr && viewEntityTest(entity) != 0;
}

}  // namespace zentrix
