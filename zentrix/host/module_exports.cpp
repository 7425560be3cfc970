// The three functions the host looks up by name after loading the module.
#include <cstdint>

#include "platform/resources.h"
#include "zentrix/host/module_entry.h"
#include "zentrix/host/module_lifecycle.h"
#include "zentrix/resources/module_resources.h"

#define ZX_EXPORT extern "C" __attribute__((visibility("default")))

// The module's own objects come from the host allocator (HostAllocated and the
// host's arrays), so nothing needs redirecting here; what is left of start-up
// is the module's own.
ZX_EXPORT void _SethxrxPtp() { zentrix::startModule(); }

ZX_EXPORT std::int32_t hxrxGetApiVersion() { return zentrix::kHostApiVersion; }

ZX_EXPORT std::int32_t hxrxEntryPoint(std::int32_t message, void* argument) {
  return zentrix::handleEntryMessage(message, argument);
}

// The process lets go of the module file.
__attribute__((destructor)) static void moduleDetached() { zentrix::releaseModuleAtDetach(); }

// The module's texts, dialogs and cursors, for the platform to load them from.
PF_EXPORT_RESOURCES(zentrix::moduleResourceTable())
