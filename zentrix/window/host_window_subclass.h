#pragma once
// The module's procedure on the host drawing window, installed in front of
// the host's own so that host painting, scrolling, cursors and viewport
// switches can be kept in step with the overlay.
namespace zentrix {

void subclassHostWindow();
// Gives the window its previous procedure back, but only while the module's
// is still the one installed: an extension that subclassed the window later
// keeps its place (and its chain through ours).
void unsubclassHostWindow();

bool hostWindowSubclassed();

}  // namespace zentrix
