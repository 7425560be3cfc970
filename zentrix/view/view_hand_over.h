#pragma once
// Handing the view the user reached in the overlay back to the host, by the
// host's own view commands, so that the host's viewport shows it too. The
// overlay is hidden meanwhile; the caller has hidden the host window.
#include "hoxa/geometry.h"

namespace zentrix {

// The rotation of the view record (angles A and B about the rotation
// centre) as a user coordinate system turned the same way, its plan view
// and a zoom back to the centre and height the view had. The host's user
// coordinate system must be the screen-aligned one the rotation started in;
// it is that one again afterwards.
void sendRotationToHost();

// The view record's height as a host zoom by the factor from startSize.
// Inside another command the zoom is typed into the host, to run
// transparently once the module's command has ended.
void sendZoomToHost(double startSize);

// A host pan that moves the view centre from `from` to `to` (both user
// coordinates), typed into the host inside another command.
void sendPanToHost(const HxGePoint3d& to, const HxGePoint3d& from);

}  // namespace zentrix
