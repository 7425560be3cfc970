#pragma once
// 2-D and 3-D polylines as OpenGL primitives, into the display list being
// compiled; the caller has issued the colour and holds the polyline open for
// read. Each vertex is opened once, in the order of the polyline's iterator,
// and closed again before the next; the frame control points of a
// spline-fit polyline are left out, its fit vertices are drawn. A vertex
// that cannot be opened ends the walk with what was drawn so far kept.
class HxDb2dPolyline;
class HxDb3dPolyline;

namespace zentrix {

// One line strip through the vertices, a loop when the polyline is closed.
// Vertices without a finite position are left out.
void drawPolyline3d(const HxDb3dPolyline& polyline);

// Every segment: thin ones as lines and arcs, wide straight ones as
// quadrilaterals mitred against their wide neighbours, wide bulged ones as
// bands, all extruded by the polyline's thickness; a closed polyline also
// draws the segment back to its first vertex and joins it to the first
// segment. Vertices without a finite position are left out; widths and
// bulges that are not finite count as zero.
void drawPolyline2d(const HxDb2dPolyline& polyline);

}  // namespace zentrix
