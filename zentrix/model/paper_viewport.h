#pragma once
// Telling the viewports of a paper-space layout apart from its other entities.

class HxDbEntity;

namespace zentrix {

// The viewport number of a paper-space viewport entity (1 is the paper
// itself), or 0 for an entity that is no viewport.
int paperViewportNumber(const HxDbEntity* entity);

}  // namespace zentrix
