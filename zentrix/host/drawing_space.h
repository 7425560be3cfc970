#pragma once
// Where the user works now, as the host's view variables say: a paper-space
// layout or tiled model space, the paper itself or a viewport that shows model
// space, a parallel or a perspective view. Each question reads the variables
// afresh; a variable the host cannot read answers no.
namespace zentrix {

// CVPORT's number for the paper of a layout itself.
inline constexpr int kPaperViewportNumber = 1;

inline bool isPaperViewport(int cvport) { return cvport == kPaperViewportNumber; }

// A paper-space layout is shown (TILEMODE is not 1): its floating viewports
// lie on the paper, which may be zoomed and panned on its own.
bool inPaperLayout();
// The paper itself is current (CVPORT is 1).
bool paperIsCurrent();
// A viewport that shows model space is current, tiled or floating (CVPORT is
// not 1).
bool modelViewportIsCurrent();
// A floating viewport of a paper-space layout is current (TILEMODE is 0 and
// CVPORT is not 1).
bool floatingViewportIsCurrent();
// The current view is a perspective view (VIEWMODE's bit 1).
bool perspectiveViewIsOn();

}  // namespace zentrix
