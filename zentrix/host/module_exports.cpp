// The three functions the host looks up by name after loading the module.
#include <cstdint>

#include "platform/resources.h"
#include "zentrix/resources/module_resources.h"

#define ZX_EXPORT extern "C" __attribute__((visibility("default")))

ZX_EXPORT void _SethxrxPtp() {}

ZX_EXPORT std::int32_t hxrxGetApiVersion() { return 0x000D0004; }

ZX_EXPORT std::int32_t hxrxEntryPoint(std::int32_t /*message*/, void* /*argument*/) { return 0; }

// The module's texts, dialogs and cursors, for the platform to load them from.
PF_EXPORT_RESOURCES(zentrix::moduleResourceTable())
