#pragma once
// The module's procedure on the host drawing window, installed in front of
// the host's own so that host painting, scrolling, cursors and viewport
// switches can be kept in step with the overlay.
#include "platform/types.h"

namespace zentrix {

void subclassHostWindow();
// Gives the window its previous procedure back, but only while the module's
// is still the one installed: an extension that subclassed the window later
// keeps its place (and its chain through ours).
void unsubclassHostWindow();

bool hostWindowSubclassed();

// Whether the host window may paint itself; cleared while a manipulation
// hides it to hand the view back.
bool hostPaintEnabled();
void setHostPaintEnabled(bool enabled);

// The cursor the host window shows while the module works; null lets the
// host choose its own.
HCURSOR moduleCursor();
void setModuleCursor(HCURSOR cursor);

}  // namespace zentrix
