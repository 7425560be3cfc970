/*
 * Turns the drawing calls an entity makes on the host's interfaces into emitted primitives. The
 * context hands out the shared attribute and geometry sinks; circles, arcs and texts become
 * temporary objects for the module's own tessellators, while polylines, polygons and shells emit
 * their vertices directly. setCaptureColor and flushCapture share one colour state: a colour holds
 * for whatever is emitted after it until index 256 or flushCapture ends it, so a capture has to be
 * flushed before anything else is drawn in its own colour. drawShell joins neighbouring triangles
 * or quadrilaterals into strips, which emits their shared edges once.
 */
#include "zentrix/tess/geometry_capture.h"

#include <GL/gl.h>

#include <array>
#include <cstring>

#include "hoxa/commandline.h"
#include "hoxa/db_texts.h"
#include "hoxa/memory.h"
#include "zentrix/geom/geom_arc.h"
#include "zentrix/geom/geom_plane.h"
#include "zentrix/geom/vector_angles.h"
#include "zentrix/tess/arc_tessellation.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/tess/tess_math.h"
#include "zentrix/tess/tess_state.h"
#include "zentrix/tess/tessellation_queries.h"
#include "zentrix/tess/text_tessellation.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/background_color.h"
#include "zentrix/window/color_table.h"
#include "zentrix/window/gl_vendor.h"

namespace zentrix {
namespace {

// A whole turn rounded down: it falls short of two pi by less than 1e-8, so the end angle stays
// just below the full circle.
constexpr double kCaptureFullTurn = 6.2831853;
constexpr std::int16_t kByLayer = 256;
constexpr std::int16_t kContrastIndex = 7;

// The colour override of the entity being captured.
struct CaptureColorState {
  // Set while an override is in force. flushCapture emits nothing without it, which keeps restores
  // paired with overrides.
  bool active = false;
  // The colour to go back to, and below it the one last set. Only the ownBoardDriver path uses
  // these two.
  std::array<float, 3> saved{1.0F, 1.0F, 1.0F};
  std::array<float, 3> last{1.0F, 1.0F, 1.0F};
};

CaptureColorState& colorState() {
  static CaptureColorState state;
  return state;
}

std::array<float, 3> currentGlColor() {
  std::array<float, 3> color{1.0F, 1.0F, 1.0F};
  emitCurrentColor(color.data());
  return color;
}

bool lightingEnabled() {
  GLboolean on = GL_FALSE;
  glGetBooleanv(GL_LIGHTING, &on);
  return on == GL_TRUE;
}

// Emits one shell vertex, after its normal when the shell has normals.
class ShellEmitter {
 public:
  // Keeps the pointers and copies nothing, so the arrays must outlive the emitter. Normals may be
  // null; otherwise there has to be one per vertex, since both arrays take the same index.
  ShellEmitter(std::int32_t count, const HxGePoint3d* vertices, const HxGeVector3d* normals)
      : count_(count), vertices_(vertices), normals_(normals) {}

  bool valid(std::int32_t index) const { return index >= 0 && index < count_; }
  // Does not check the index itself: it must have passed valid() first, which drawShell ensures
  // through faceFits.
  void emit(std::int32_t index) const {
    if (normals_ != nullptr) emitNormal(normals_[index]);
    emitVertex(vertices_[index]);
  }

 private:
  std::int32_t count_;
  const HxGePoint3d* vertices_;
  const HxGeVector3d* normals_;
};

// Rows of the quadrilateral strip tables, by case.
constexpr int kContinue[4][4] = {{0, 1, 3, 2}, {2, 3, 1, 0}, {3, 0, 2, 1}, {1, 2, 0, 3}};
// Both tables are indexed by the case g. In a kContinue row, entries 1 and 3 name the corners that
// must equal the strip's last edge, entries 0 and 2 the corners to emit next. A kFirst row orders
// the first face so that it ends on the edge the same case continues from, so the tables must
// change together. Case 2 emits corners 0, 1, 3, 2 and leaves the edge 3, 2.
constexpr int kFirst[4][4] = {{1, 2, 0, 3}, {3, 0, 2, 1}, {0, 1, 3, 2}, {2, 3, 1, 0}};

// Whether the n indices after position i lie in the list and name vertices.
bool faceFits(const std::int32_t* faces, std::int32_t size, std::int32_t i, std::int32_t n, const ShellEmitter& out) {
  // Compares with the entries left, so that i + n cannot overflow. With size 4 and i 0 three
  // entries are left: a count of 3 fits, 4 does not.
  if (n > size - i - 1) return false;
  for (std::int32_t k = 1; k <= n; ++k) {
    if (!out.valid(faces[i + k])) return false;
  }
  return true;
}

// Draws a text through the stroke font: the position taken into the object
// coordinate system of the normal, the rotation the direction's angle in its
// plane.
void drawCapturedText(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
                      double height, double widthFactor, double oblique, const char* string) {
  HxDbText text;
  OcsMatrix ocs{};
  if (ocsMatrix(normal, ocs)) {
    const HxGeVector3d p = position.asVector();
    const HxGeVector3d x(ocs.m[0][0], ocs.m[0][1], ocs.m[0][2]);
    const HxGeVector3d y(ocs.m[1][0], ocs.m[1][1], ocs.m[1][2]);
    const HxGeVector3d z(ocs.m[2][0], ocs.m[2][1], ocs.m[2][2]);
    // The rows of the matrix are the axes, so the dot products are the position's coordinates
    // along them.
    text.setPosition(HxGePoint3d(p.dotProduct(x), p.dotProduct(y), p.dotProduct(z)));
    text.setRotation(angleInPlane(direction, GeomPlane(position, x, y)));
  } else {
    text.setPosition(position);
  }
  text.setNormal(normal);
  text.setHeight(height);
  text.setWidthFactor(widthFactor);
  text.setOblique(oblique);
  text.setTextString(string);
  drawText(text);
}

}  // namespace

// The drawing context.

int CaptureContext::drawingKind() const {
  return viewState().mode == kRender ? HxGi::kShadedDrawing : HxGi::kWireframeDrawing;
}

int CaptureContext::isDrawingAborted() const {
  const int pressed = hds_usrbrk();
  // Only ever set here: a later answer of 0 does not clear it, forgetBreak does.
  if (pressed != 0) breakSeen_ = true;
  return pressed;
}

HxGiAttributeSink* CaptureContext::attributes() const { return &captureTraits(); }

HxGiGeometrySink* CaptureContext::geometry() const { return &captureGeometry(); }

double CaptureContext::deviation(int, const HxGePoint3d&) const { return captureDeviation(); }

int CaptureContext::isolineCount() const { return captureIsolines(); }

// The attribute sink.

void CaptureTraits::setColor(std::int16_t colorIndex) { setCaptureColor(colorIndex); }
void CaptureTraits::setLayer(HxDbObjectId layerId) { layer_ = layerId; }
void CaptureTraits::setLineType(HxDbObjectId lineTypeId) { lineType_ = lineTypeId; }
void CaptureTraits::setSelectionMarker(std::int32_t) {}
void CaptureTraits::setFillType(std::int32_t fillType) { fill_ = fillType; }

std::int16_t CaptureTraits::color() const {
  std::array<float, 3> rgb = currentGlColor();
  // Black is looked up as white, so an entity asking for its colour does not get the index of
  // black.
  if (rgb[0] + rgb[1] + rgb[2] == 0.0F) rgb = {1.0F, 1.0F, 1.0F};
  return static_cast<std::int16_t>(rgbToColorIndex(rgb[0], rgb[1], rgb[2]));
}

void CaptureTraits::reset() {
  fill_ = 0;
  colorIndex_ = kByLayer;
  layer_ = HxDbObjectId();
  lineType_ = HxDbObjectId();
}

// The colour state.

void setCaptureColor(std::int16_t colorIndex) {
  // Noted before 0 and 7 are resolved, so lastColorIndex gives the index as the entity set it, 256
  // included.
  captureTraits().noteColor(colorIndex);
  if (colorIndex == kByLayer) {
    flushCapture();
    return;
  }
  int index = colorIndex == 0 ? kContrastIndex : colorIndex;
  if (index == kContrastIndex) {
    index = contrastColorIndex();
    // The contrast colour can itself be index 0. With lighting on, 7 takes its place; without
    // lighting, 0 stays.
    if (index == 0 && lightingEnabled()) index = kContrastIndex;
  }
  std::array<float, 3> rgb{};
  colorIndexToRgb(index, rgb[0], rgb[1], rgb[2]);
  CaptureColorState& state = colorState();
  if (vendorFlags().ownBoardDriver) {
    if (state.active && rgb == state.last) return;
    // Only the first override in a row saves. If red and then blue were both to save, the second
    // would keep red, and flushCapture would bring back red instead of the entity's colour.
    if (!state.active) state.saved = currentGlColor();
    state.last = rgb;
    state.active = true;
    if (GeometryRecording::active()) {
      GeometryRecording::overrideColor(rgb.data());
    } else {
      glColor3fv(rgb.data());
    }
    return;
  }
  // Ends the previous override first, so at most one is open and the single emitRestoreColor in
  // flushCapture matches it.
  flushCapture();
  state.active = true;
  emitOverrideColor(rgb.data());
}

void flushCapture() {
  CaptureColorState& state = colorState();
  if (!state.active) return;
  if (vendorFlags().ownBoardDriver) {
    // The colour saved is the entity's own, which a record takes by itself.
    if (GeometryRecording::active()) {
      GeometryRecording::restoreColor();
    } else {
      glColor3fv(state.saved.data());
    }
  } else {
    emitRestoreColor();
  }
  state.active = false;
}

// Emits no restore: an override still in force is merely forgotten. Where the colour has to be
// taken back, flushCapture must come first.
void resetCapture() {
  colorState() = CaptureColorState{};
  captureTraits().reset();
}

// The geometry sink.

int CaptureGeometry::circle(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3) {
  GeomArc arc(p1, p2, p3);
  // The constructor alone gives the open arc that circularArc draws; the new range closes it.
  arc.setAngleRange(0.0, kCaptureFullTurn);
  drawArc(arc);
  return 1;
}

int CaptureGeometry::circle(const HxGePoint3d& center, double radius, const HxGeVector3d& normal) {
  drawArc(GeomArc(center, normal, radius));
  return 1;
}

int CaptureGeometry::circularArc(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3, int) {
  drawArc(GeomArc(p1, p2, p3));
  return 1;
}

int CaptureGeometry::circularArc(const HxGePoint3d& center, double radius, const HxGeVector3d& normal,
                                 const HxGeVector3d& startVector, double sweepAngle, int) {
  drawArc(GeomArc(center, normal, startVector, radius, 0.0, sweepAngle));
  return 1;
}

int CaptureGeometry::polyline(std::int32_t numPoints, const HxGePoint3d* points) {
  if (numPoints <= 0 || points == nullptr) return 1;
  const EmitPrimitive strip(GL_LINE_STRIP);
  for (std::int32_t i = 0; i < numPoints; ++i) emitVertex(points[i]);
  return 1;
}

int CaptureGeometry::polygon(std::int32_t numPoints, const HxGePoint3d* points) {
  if (numPoints <= 0 || points == nullptr) return 1;
  // Each triangle starts at points[0]: five points give 0 1 2, 0 2 3 and 0 3 4. No normal is
  // emitted, so the polygon takes the current one.
  const EmitPrimitive fan(GL_TRIANGLE_FAN);
  for (std::int32_t i = 0; i < numPoints; ++i) emitVertex(points[i]);
  return 1;
}

int CaptureGeometry::shell(std::int32_t numVertices, const HxGePoint3d* vertices, std::int32_t faceListSize,
                           const std::int32_t* faceList, const void*, const void*,
                           const HxGiVertexData* vertexData) {
  // Returns 0 here, where polyline and polygon return 1 for empty input. drawShell relies on this
  // check, as it reads the first list entry at once.
  if (numVertices <= 0 || faceListSize <= 0 || vertices == nullptr || faceList == nullptr) return 0;
  drawShell(numVertices, vertices, faceListSize, faceList, vertexData);
  return 1;
}

int CaptureGeometry::text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
                          const char* string, std::int32_t length, int, const HxGiTextStyle* style) {
  if (string == nullptr) return 1;
  const double height = style != nullptr ? style->textSize() : 1.0;
  const double widthFactor = style != nullptr ? style->xScale() : 1.0;
  const double oblique = style != nullptr ? style->obliquingAngle() : 0.0;
  char* part = nullptr;
  // A length below 1, or one not shorter than the string, means the whole string. Length 3 of
  // ABCDE copies three characters into a block of four, the last for the terminator.
  if (length >= 1 && static_cast<std::size_t>(length) < std::strlen(string)) {
    part = static_cast<char*>(hoxa_malloc(static_cast<std::size_t>(length) + 1));
    if (part != nullptr) {
      std::memcpy(part, string, static_cast<std::size_t>(length));
      part[length] = '\0';
    }
  }
  drawCapturedText(position, normal, direction, height, widthFactor, oblique, part != nullptr ? part : string);
  hoxa_free(part);
  return 1;
}

int CaptureGeometry::text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction,
                          double height, double widthFactor, double obliquingAngle, const char* string) {
  if (string == nullptr) return 1;
  drawCapturedText(position, normal, direction, height, widthFactor, obliquingAngle, string);
  return 1;
}

// Shells.

void drawShell(std::int32_t numVertices, const HxGePoint3d* vertices, std::int32_t faceListSize,
               const std::int32_t* faceList, const HxGiVertexData* vertexData) {
  const HxGeVector3d* normals = vertexData != nullptr ? vertexData->normals() : nullptr;
  if (normals != nullptr) noteSurfaceEmitted();
  const ShellEmitter out(numVertices, vertices, normals);
  const std::int32_t* f = faceList;
  const std::int32_t size = faceListSize;
  bool open = false;
  const auto end = [&] {
    if (open) emitEnd();
    open = false;
  };
  std::int32_t previousSize = f[0];
  // tA and tB are the last two vertices of the open triangle strip. parity tells which is the
  // older and gets replaced next: 0 for tA, 1 for tB.
  std::int32_t tA = 0;
  std::int32_t tB = 0;
  int parity = 0;
  // The case of the open quadrilateral strip, with qA and qB as its last edge in the order the
  // tables expect.
  int g = 3;
  std::int32_t qA = 0;
  std::int32_t qB = 0;
  std::int32_t i = 0;
  while (i < size) {
    const std::int32_t n = f[i];
    if (n < 0) {
      // A hole loop is skipped, not cut out; a count that runs past the list ends it.
      if (-static_cast<std::int64_t>(n) > size - i - 1) break;
      // The check before this has ruled out the one value whose negation overflows. A count of -4
      // moves on by 5 entries, and an open strip stays open across the hole.
      i += -n + 1;
      continue;
    }
    if (!faceFits(f, size, i, n, out)) {
      // Bad indices or a face past the end of the list: nothing of it is drawn.
      end();
      // Past the end there is no next count to go to, so the walk stops. After a face with a bad
      // index the count still leads to the next face.
      if (n > size - i - 1) break;
      i += n + 1;
      continue;
    }
    // Because a change of size closes the primitive, one that is open in the triangle or
    // quadrilateral branch below is a strip of that same kind.
    if (n != previousSize) {
      end();
      previousSize = n;
    }
    if (n == 3) {
      const std::int32_t face[3] = {f[i + 1], f[i + 2], f[i + 3]};
      if (open) {
        int shared = 0;
        std::int32_t other = -1;
        for (const std::int32_t v : face) {
          if (v == tA || v == tB) {
            ++shared;
          } else {
            other = v;
          }
        }
        // Two shared vertices mean the face joins the last edge, and one new vertex completes it.
        // Faces 0 1 2 and 0 2 3 emit 1 2 0 and then 3, which leaves tA at 0 and tB at 3.
        if (shared == 2 && other >= 0) {
          out.emit(other);
          (parity == 0 ? tA : tB) = other;
          parity ^= 1;
          i += 4;
          continue;
        }
        end();
      }
      emitBegin(GL_TRIANGLE_STRIP);
      open = true;
      // Rotating the corners keeps the winding and leaves face[2], face[0] as the edge a next
      // triangle can join.
      out.emit(face[1]);
      out.emit(face[2]);
      out.emit(face[0]);
      tA = face[0];
      tB = face[2];
      parity = 1;
      i += 4;
      continue;
    }
    if (n == 4) {
      const std::int32_t e[4] = {f[i + 1], f[i + 2], f[i + 3], f[i + 4]};
      if (open) {
        if (e[kContinue[g][1]] == qA && e[kContinue[g][3]] == qB) {
          out.emit(e[kContinue[g][0]]);
          out.emit(e[kContinue[g][2]]);
          qA = e[kContinue[g][0]];
          qB = e[kContinue[g][2]];
          i += 5;
          continue;
        }
        end();
      }
      g = 3;
      const std::int32_t next = i + 5;
      // The first face must be emitted so that it ends on the edge it shares with the next, so the
      // next is looked at beforehand. Case 3 stays for the edge of corners 1 and 0, or when
      // nothing matches. Faces 0 1 2 3 and 3 2 4 5 give case 2: the strip starts 0 1 3 2 and goes
      // on with 5 4.
      if (next < size && f[next] == 4 && faceFits(f, size, next, 4, out)) {
        const std::int32_t q[4] = {f[next + 1], f[next + 2], f[next + 3], f[next + 4]};
        if (q[2] == e[3] && q[1] == e[0]) {
          g = 0;
        } else if (q[3] == e[2] && q[0] == e[1]) {
          g = 1;
        } else if (q[0] == e[3] && q[1] == e[2]) {
          g = 2;
        }
      }
      qA = e[kContinue[g][0]];
      qB = e[kContinue[g][2]];
      emitBegin(GL_TRIANGLE_STRIP);
      open = true;
      for (const int k : kFirst[g]) out.emit(e[k]);
      i += 5;
      continue;
    }
    // Takes the counts other than 3 and 4. A fan cannot be continued by another face, so the
    // previous one is closed even when the sizes are equal.
    end();
    emitBegin(GL_TRIANGLE_FAN);
    open = true;
    for (std::int32_t k = 1; k <= n; ++k) out.emit(f[i + k]);
    i += n + 1;
  }
  end();
}

// The three objects.

CaptureContext& captureContext() {
  static CaptureContext context;
  return context;
}

CaptureTraits& captureTraits() {
  static CaptureTraits traits;
  return traits;
}

CaptureGeometry& captureGeometry() {
  static CaptureGeometry geometry;
  return geometry;
}

}  // namespace zentrix
