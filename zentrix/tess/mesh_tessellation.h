#pragma once
// Polyface and polygon meshes as OpenGL primitives, into the display list
// being compiled: in render mode flat-shaded polygons and triangles, one
// normal each, in wireframe and hidden-line mode their edges as lines. The
// meshes' sub-entities are opened one at a time, for read, and closed before
// the next. Nothing is smoothed here: a smoothed polygon mesh is drawn from
// the vertices its host generated.
class HxDbFaceRecord;
class HxDbPolyFaceMesh;
class HxDbPolygonMesh;

namespace zentrix {

class GeomPointArray;

// Every face record of the mesh, each against the vertices that come before
// it. A sub-entity that cannot be opened is skipped.
void drawPolyfaceMesh(const HxDbPolyFaceMesh& mesh);

// One face record: its non-zero indices name its corners (1-based among
// positions, negative for an invisible edge from that corner). Three or four
// corners make a polygon, two a line, one a short tick. A face naming a
// vertex that positions does not hold is damaged and draws nothing.
void drawFaceRecord(const HxDbFaceRecord& face, const GeomPointArray& positions);

// The rows of drawn vertices (simple and fit ones) of n points each, n the
// mesh's N size, or its N surface density when it is smoothed: the rows and
// the lines between them, or the triangles between them, joined round in N
// and from the last row back to the first in M where the mesh is closed.
// Only two rows are held at a time. A vertex that cannot be opened ends the
// walk; a row left incomplete is not drawn.
void drawPolygonMesh(const HxDbPolygonMesh& mesh);

}  // namespace zentrix
