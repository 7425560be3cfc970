#pragma once
// The one place tessellation hands its primitives on: every primitive is
// opened by an EmitPrimitive (or emitBegin/emitEnd) and filled with
// emitVertex and emitNormal, in the host's value types. While a display
// entity's geometry is recorded they land in its record (geometry_record.h);
// otherwise they go to OpenGL at once.
//
// Vertices go out less the emit offset, subtracted in double: the scene's
// display origin for the scene's own lists, nothing inside block definitions
// (display_origin.h).
#include <GL/gl.h>

#include "hoxa/geometry.h"
#include "zentrix/debug_check.h"
#include "zentrix/tess/geometry_record.h"

namespace zentrix {

namespace emitdetail {
// Whether a primitive is open; only debug builds look at it.
inline bool primitiveOpen = false;
inline HxGePoint3d offset{0.0, 0.0, 0.0};
}  // namespace emitdetail

inline const HxGePoint3d& emitOffset() { return emitdetail::offset; }
inline void setEmitOffset(const HxGePoint3d& offset) { emitdetail::offset = offset; }

// Sets the emit offset for its lifetime and restores the one before.
class EmitOffsetScope {
 public:
  explicit EmitOffsetScope(const HxGePoint3d& offset) : previous_(emitdetail::offset) {
    emitdetail::offset = offset;
  }
  ~EmitOffsetScope() { emitdetail::offset = previous_; }
  EmitOffsetScope(const EmitOffsetScope&) = delete;
  EmitOffsetScope& operator=(const EmitOffsetScope&) = delete;

 private:
  HxGePoint3d previous_;
};

// Opens a primitive of the given GL mode (GL_LINES, GL_LINE_STRIP,
// GL_LINE_LOOP, GL_TRIANGLE_FAN, ...). Primitives do not nest.
inline void emitBegin(GLenum mode) {
  ZX_DEBUG_CHECK(!emitdetail::primitiveOpen, "a primitive was begun while another is open");
  emitdetail::primitiveOpen = true;
  if (GeometryRecording::active()) {
    GeometryRecording::begin(mode);
  } else {
    glBegin(mode);
  }
}

inline void emitEnd() {
  ZX_DEBUG_CHECK(emitdetail::primitiveOpen, "a primitive was ended that was never begun");
  emitdetail::primitiveOpen = false;
  if (GeometryRecording::active()) {
    GeometryRecording::end();
  } else {
    glEnd();
  }
}

inline void emitVertex(const HxGePoint3d& p) {
  const HxGePoint3d& o = emitdetail::offset;
  if (GeometryRecording::active()) {
    GeometryRecording::vertex(p.x - o.x, p.y - o.y, p.z - o.z);
  } else {
    glVertex3d(p.x - o.x, p.y - o.y, p.z - o.z);
  }
}

inline void emitNormal(const HxGeVector3d& n) {
  if (GeometryRecording::active()) {
    GeometryRecording::normal(n.x, n.y, n.z);
  } else {
    glNormal3d(n.x, n.y, n.z);
  }
}

// The capture's colour of its own for the primitives that follow, over the
// entity's colour, until emitRestoreColor takes it back (the current
// attributes pushed and popped around it when going to OpenGL at once).
inline void emitOverrideColor(const float rgb[3]) {
  if (GeometryRecording::active()) {
    GeometryRecording::overrideColor(rgb);
  } else {
    glPushAttrib(GL_CURRENT_BIT);
    glColor3fv(rgb);
  }
}

inline void emitRestoreColor() {
  if (GeometryRecording::active()) {
    GeometryRecording::restoreColor();
  } else {
    glPopAttrib();
  }
}

// The colour the next primitive is drawn in, as far as the emitter knows:
// an override being recorded, else OpenGL's current colour.
inline void emitCurrentColor(float rgb[3]) {
  if (const float* overriding = GeometryRecording::overridingColor()) {
    for (int i = 0; i < 3; ++i) rgb[i] = overriding[i];
    return;
  }
  GLfloat color[4] = {1, 1, 1, 1};
  glGetFloatv(GL_CURRENT_COLOR, color);
  for (int i = 0; i < 3; ++i) rgb[i] = color[i];
}

// One primitive for the lifetime of the object:
//   EmitPrimitive strip(GL_LINE_STRIP);
//   emitVertex(a); emitVertex(b);
class EmitPrimitive {
 public:
  explicit EmitPrimitive(GLenum mode) { emitBegin(mode); }
  ~EmitPrimitive() { emitEnd(); }
  EmitPrimitive(const EmitPrimitive&) = delete;
  EmitPrimitive& operator=(const EmitPrimitive&) = delete;
};

}  // namespace zentrix
