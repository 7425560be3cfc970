#pragma once
// The screen layer's part of pfResetForTests. The hook is registered the first
// time any of the layer's state is touched rather than by a static
// initialiser, so nothing depends on the order libraries start up in.
namespace pf::scr {

void ensureResetHook();

// What the hook clears, one per concern of the layer.
void clearGlState();
void clearDeviceContexts();
void clearGdiObjects();
void clearSystemPalette();
void clearSystemColors();
void clearFramebuffer();

}  // namespace pf::scr
