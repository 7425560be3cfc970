#pragma once
// Drawing a frame of the scene into the overlay, and the lighting switch.
namespace zentrix {

// Clear, the interactive rotation as model-view, every entity of the scene
// that still exists, swap. Nothing while the view is suspended.
void drawFrame();
// The same during a manipulation, which must stay fast: entities whose list
// is stale are left out rather than rebuilt, and the prompt line is not
// counted as clean.
void drawManipulationFrame();

// OpenGL lighting, switched only when it changes.
void setLighting(bool on);

}  // namespace zentrix
