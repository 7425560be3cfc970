#pragma once
// 3-D faces, 2-D solids and traces as OpenGL primitives, into the display
// list being compiled: in render mode filled polygons with one flat normal
// each, in wireframe and hidden-line mode their edges as lines. Only
// glBegin/glEnd blocks with normals and vertices in world coordinates.
class HxDbFace;
class HxDbSolid;
class HxDbTrace;

namespace zentrix {

// Render mode: the whole face as one fan, whatever its edge flags. Other
// modes: each visible edge as its own line.
void drawFace(const HxDbFace& face);

// Without thickness one face whose outline runs P0, P1, P3, P2 (or, when it
// has shrunk to a line, that line); with thickness the six faces of the
// prism between the corners and their offset along the normal.
void drawSolid(const HxDbSolid& solid);
// Exactly as a solid with the same corners, thickness and normal.
void drawTrace(const HxDbTrace& trace);

}  // namespace zentrix
