#pragma once
// The real-time loops of the manipulation commands: each follows the pointer
// through the host's raw input, draws a frame of the overlay per move and,
// when the user clicks or presses Enter, hands the view to the host. Escape
// leaves the host's view as it was and the overlay back on it.
#include "hoxa/geometry.h"
#include "hoxa/hds.h"

namespace zentrix {

// Input types of hds_grread the loops look at.
inline constexpr int kInputKey = 2;
inline constexpr int kInputPicked = 3;
inline constexpr int kInputMoved = 5;
inline constexpr int kInputEnded = 11;
// The key that ends a loop like a click.
inline constexpr int kEnterKey = 13;

// Prints the prompt and waits for a picked point: 0 with the point (user
// coordinates) in `input`, 1 when the user gave up (Enter, the right button,
// Escape, no input left).
int pickReferencePoint(const char* prompt, resbuf& input);

// Turns the view about `centre` by 180 degrees per visible view height the
// pointer travels; with `remember`, the centre is kept as the one the next
// point rotation offers.
void rotateInteractively(const HxGePoint3d& centre, bool remember);
// Pointer down zooms out, up zooms in at half the rate.
void zoomInteractively();
// The drawing follows the pointer.
void panInteractively();

}  // namespace zentrix
