#pragma once
// The middle of what the overlay shows: the centre of rotation when the user
// names none.
#include "hoxa/geometry.h"

namespace zentrix {

// The centre of the union of the extents of every shown display entity (not
// gone, visible, on a layer the layer cache knows as shown, with extents);
// the origin when there is none.
HxGePoint3d extentsCentre();

}  // namespace zentrix
