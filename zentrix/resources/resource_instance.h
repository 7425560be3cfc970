#pragma once
// Where the module's texts, dialogs and cursors come from: the resource
// instance, which is a language library when one was loaded and otherwise
// the module itself.
#include "platform/types.h"

namespace zentrix {

// The library this code was linked into (the module file; a test program
// when the subsystems are linked directly).
HINSTANCE moduleInstance();

// Never null once the module has been located: falls back to the module.
HINSTANCE resourceInstance();
// A null instance puts the module itself back in charge.
void setResourceInstance(HINSTANCE instance);

}  // namespace zentrix
