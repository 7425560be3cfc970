// This test program stands in for the module file: the module's code is
// linked into it, so it publishes the module's resources the way the module
// file does, and the platform finds them on the program's own instance.
#include "platform/resources.h"
#include "zentrix/resources/module_resources.h"

PF_EXPORT_RESOURCES(zentrix::moduleResourceTable())
