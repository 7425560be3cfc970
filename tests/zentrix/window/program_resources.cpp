// This test program stands in for the module file: it publishes the module's
// resources the way the module file does.
#include "platform/resources.h"
#include "zentrix/resources/module_resources.h"

PF_EXPORT_RESOURCES(zentrix::moduleResourceTable())
