// The test program stands in for the module file, so it publishes the
// module's resource table as the module file does.
#include "platform/resources.h"
#include "zentrix/resources/module_resources.h"

PF_EXPORT_RESOURCES(zentrix::moduleResourceTable())
