#pragma once
// Binding the module to the drawing that is current in the host, and
// releasing it again before the host replaces that drawing.
namespace zentrix {

// Layers, database watcher, model-space record, view; then the overlay is
// shown. Safe to run again while attached: the watcher is made only once.
void attachToDrawing();
// Runs only after the host reported the drawing going away, so the watcher
// is deleted without being taken off it.
void detachFromDrawing();

// Attached means a database watcher exists.
bool attachedToDrawing();

}  // namespace zentrix
