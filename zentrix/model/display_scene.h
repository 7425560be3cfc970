#pragma once
// The scene: the display entities the overlay draws. The entry and the
// lifecycle of the module empty and release it through these routines; the
// display model fills them in.
namespace zentrix {

// Deletes every display entity of the scene list and of the block-definition
// cache, with their display lists. While a drawing is open each entity's
// reactor is taken off its host object first.
void clearScene();
// Forgets the colour context kept for the drawing (the colour stack of block
// references and dimensions).
void resetSceneColorContext();

}  // namespace zentrix
