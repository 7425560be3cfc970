#pragma once
// The layout's viewports as entities of paper space: number 1 for the paper
// view itself, the floating viewports from 2 on. Modules read them; the view
// state writes them whenever the layout changes and reads them when a
// drawing becomes current.
#include "view/view_session.h"

namespace hoxa::view {

void loadLayout(DrawingViews& state);
// Writes the viewport (paper space's own when paper is true) into its entity,
// making the entity when there is none yet.
void storeViewport(Viewport& viewport, bool paper);
void storeLayout(DrawingViews& state);

}  // namespace hoxa::view
