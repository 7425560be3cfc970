#pragma once
// The only OpenGL calls tessellation makes inside glBegin/glEnd, taking the
// host's value types.
#include <GL/gl.h>

#include "hoxa/geometry.h"

namespace zentrix {

inline void emitVertex(const HxGePoint3d& p) { glVertex3d(p.x, p.y, p.z); }
inline void emitNormal(const HxGeVector3d& n) { glNormal3d(n.x, n.y, n.z); }

}  // namespace zentrix
