#include "zentrix/model/polyline_displays.h"

#include "hoxa/db_polylines.h"
#include "zentrix/tess/polyline_tessellation.h"

namespace zentrix {

// The build tests the kind before it tessellates, so the casts hold.

bool Polyline2dDisplay::isOfHostKind(const HxDbEntity& entity) const {
  return HxDb2dPolyline::cast(&entity) != nullptr;
}

void Polyline2dDisplay::tessellate(const HxDbEntity& entity) { drawPolyline2d(*HxDb2dPolyline::cast(&entity)); }

bool Polyline3dDisplay::isOfHostKind(const HxDbEntity& entity) const {
  return HxDb3dPolyline::cast(&entity) != nullptr;
}

void Polyline3dDisplay::tessellate(const HxDbEntity& entity) { drawPolyline3d(*HxDb3dPolyline::cast(&entity)); }

}  // namespace zentrix
