#pragma once
// How the host shows a point: the drawing's point display mode (PDMODE) and
// size (PDSIZE), as CAD drawings use them to mark survey and grid points.
#include "hoxa/db_database.h"
#include "hoxa/geometry.h"
#include "hoxa/gi_drawing.h"

namespace hoxa::entities {

struct PointFigure {
  int mode = 0;       // 0 dot, 1 nothing, 2 plus, 3 cross, 4 tick; +32 circle, +64 square
  double size = 0.0;  // its width in drawing units
};

// The figure the database asks for; the size of a relative PDSIZE (0: 5 %,
// negative: that percentage) is measured against viewHeight. A mode the
// drawing does not know is drawn as a dot.
PointFigure pointFigureOf(const HxDbDatabase* database, double viewHeight);

// The height of the current view, for figures sized relative to it; 0 when
// there is no view.
double currentViewHeight();

// Draws the figure centred on the point, in the plane of normal. A dot is a
// segment of no length. false when the sink refused a primitive.
bool drawPointFigure(HxGiGeometrySink* geometry, const HxGePoint3d& at, const HxGeVector3d& normal,
                     const PointFigure& figure);

}  // namespace hoxa::entities
