/*
 * Implements a subset of the OpenGL 1.x entry points in memory, so drawing code can run without a
 * graphics context and be inspected afterwards. The gl functions log their names and change one
 * shared State; glBegin, the vertex calls and glEnd build a primitive step by step, while indexed
 * draws build theirs in one call. Wrong use is noted as text in misuse and as a pending error for
 * glGetError. Tests read the results through the recordinggl accessors, and call reset to start
 * from default state.
 */
#include "support/recording_gl.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace recordinggl {

namespace {

// The depth includes the matrix present from the start, so 31 pushes succeed and the next one is
// rejected.
constexpr int kMatrixStackDepth = 32;
constexpr int kAttribStackDepth = 16;
constexpr const char* kVersion11 = "1.1 Recording";
// Matrices are in column order: element column * 4 + row, so a translation sits in elements 12 to
// 14.
constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// One glPushAttrib entry. All values are copied whatever the mask says; the mask is applied when
// the entry is popped.
struct SavedAttributes {
  GLbitfield mask;
  Color color;
  Vec3 normal;
  std::set<GLenum> enabled;
  float lineWidth;
  float pointSize;
};

// Everything the entry points share. The default values are the initial GL state, so a new State
// doubles as the reset state.
struct State {
  std::vector<Primitive> primitives;
  std::vector<std::string> calls;
  std::vector<std::string> misuse;
  // Holds the first error since the last glGetError; later ones reach misuse only.
  GLenum pendingError = GL_NO_ERROR;

  // Has a value exactly between an accepted glBegin and its glEnd, and so also tells whether a
  // call is inside the pair.
  std::optional<Primitive> open;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  Vec3 normal{0.0, 0.0, 1.0};
  std::set<GLenum> enabled;
  float lineWidth = 1.0f;
  float pointSize = 1.0f;

  GLenum matrixMode = GL_MODELVIEW;
  // Neither stack is ever empty: each starts with the identity and glPopMatrix refuses to take the
  // last matrix. Code calling back() relies on this.
  std::vector<Matrix> modelView{kIdentity};
  std::vector<Matrix> projection{kIdentity};
  std::vector<SavedAttributes> attributes;

  // Starts at 1 because 0 is what glGenLists returns on failure.
  GLuint nextListName = 1;
  bool refuseListNames = false;
  // The list between glNewList and glEndList, or 0 when none is being compiled.
  GLuint compiling = 0;
  std::set<GLuint> definedLists;
  std::vector<GLuint> calledLists;
  std::vector<GLuint> deletedLists;

  // What glGetString(GL_VERSION) answers; null for none.
  std::string version = kVersion11;
  // Kept apart from the text, since a std::string cannot say that there is no version at all.
  bool hasVersion = true;

  // Client-side vertex arrays, as glDrawElements and glDrawRangeElements read them.
  bool vertexArray = false;
  bool normalArray = false;
  // Borrowed from the caller and read only when drawing, so the arrays must stay alive and in
  // place until then.
  const GLfloat* vertexPointer = nullptr;
  const GLfloat* normalPointer = nullptr;
};

// Created on first use and kept for the whole process, so tests share it unless they call reset.
State& state() {
  static State s;
  return s;
}

// Adds to misuse each time, but sets the error only when none is pending. Two bad calls in a row
// leave two texts and the first one's error code.
void reject(GLenum error, const std::string& what) {
  State& s = state();
  s.misuse.push_back(what);
  if (s.pendingError == GL_NO_ERROR) {
    s.pendingError = error;
  }
}

// Records the call; false (and a rejection) when GL does not allow it between
// glBegin and glEnd.
bool enter(const char* name, bool allowedInsideBeginEnd = false) {
  State& s = state();
  // Logged before the check, so rejected calls appear in the list as well.
  s.calls.emplace_back(name);
  if (!allowedInsideBeginEnd && s.open) {
    reject(GL_INVALID_OPERATION, std::string(name) + " between glBegin and glEnd");
    return false;
  }
  return true;
}

// Any mode other than projection means model-view; glMatrixMode lets no third value through.
std::vector<Matrix>& currentStack() {
  State& s = state();
  return s.matrixMode == GL_PROJECTION ? s.projection : s.modelView;
}

// Returns a times b, which applies b to a vertex first. With a scaling by 2 and b moving x by 1,
// element 12 is 2 * 1 + 0 * 1 = 2: the move itself is scaled. The result is built in a separate
// matrix, so the caller may assign it over an operand.
Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) {
        sum += a[k * 4 + row] * b[column * 4 + k];
      }
      product[column * 4 + row] = sum;
    }
  }
  return product;
}

// Multiplies on the right, as GL does, so the latest transformation is the first to act on
// vertices.
void multiplyCurrent(const Matrix& m) {
  Matrix& top = currentStack().back();
  top = multiply(top, m);
}

// Reads 16 values in column order and widens them to double; the pointer must not be null.
template <typename T>
Matrix matrixFrom(const T* values) {
  Matrix m{};
  for (int i = 0; i < 16; ++i) {
    m[i] = static_cast<double>(values[i]);
  }
  return m;
}

void setColor(float r, float g, float b, float a) { state().color = {r, g, b, a}; }

void setNormal(double x, double y, double z) {
  State& s = state();
  s.normal = {x, y, z};
  // Inside glBegin and glEnd the normal is also listed on its own, so one that no vertex follows,
  // or that repeats the last, can still be seen.
  if (s.open) {
    s.open->normalsIssued.push_back(s.normal);
  }
}

// Does not go through enter, because the rule is reversed here: a vertex is legal only inside
// glBegin and glEnd.
void addVertex(const char* name, double x, double y, double z) {
  State& s = state();
  s.calls.emplace_back(name);
  if (!s.open) {
    reject(GL_INVALID_OPERATION, std::string(name) + " outside glBegin/glEnd");
    return;
  }
  // The vertex takes a copy of the current normal and colour, so changing them later affects only
  // the vertices that follow.
  s.open->vertices.push_back({{x, y, z}, s.normal, s.color});
}

// Builds a rotation about an axis of any length by scaling the axis to length 1 first. A zero axis
// has no direction; it leaves the matrix alone and is not counted as misuse.
void rotate(double degrees, double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length == 0.0) {
    return;
  }
  x /= length;
  y /= length;
  z /= length;
  const double radians = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const double t = 1.0 - c;
  // Each source line is one column. For 90 degrees about z, c is 0, s is 1 and t is 1, so the
  // first column is (0, 1, 0): the x axis turns to y.
  multiplyCurrent({x * x * t + c, y * x * t + z * s, x * z * t - y * s, 0,  //
                   x * y * t - z * s, y * y * t + c, y * z * t + x * s, 0,  //
                   x * z * t + y * s, y * z * t - x * s, z * z * t + c, 0,  //
                   0, 0, 0, 1});
}

// The values of a queried state. Any name not kept here is taken for a
// capability, read as on or off.
std::vector<double> queried(GLenum name) {
  const State& s = state();
  switch (name) {
    case GL_MODELVIEW_MATRIX:
      return std::vector<double>(s.modelView.back().begin(), s.modelView.back().end());
    case GL_PROJECTION_MATRIX:
      return std::vector<double>(s.projection.back().begin(), s.projection.back().end());
    case GL_CURRENT_COLOR:
      return std::vector<double>(s.color.begin(), s.color.end());
    case GL_CURRENT_NORMAL:
      return std::vector<double>{s.normal.x, s.normal.y, s.normal.z};
    case GL_LINE_WIDTH:
      return std::vector<double>{s.lineWidth};
    case GL_POINT_SIZE:
      return std::vector<double>{s.pointSize};
    case GL_MATRIX_MODE:
      return std::vector<double>{static_cast<double>(s.matrixMode)};
    case GL_MODELVIEW_STACK_DEPTH:
      // Matrix depths count the current matrix and so start at 1, while the attribute depth below
      // starts at 0.
      return std::vector<double>{static_cast<double>(s.modelView.size())};
    case GL_PROJECTION_STACK_DEPTH:
      return std::vector<double>{static_cast<double>(s.projection.size())};
    case GL_ATTRIB_STACK_DEPTH:
      return std::vector<double>{static_cast<double>(s.attributes.size())};
    case GL_LIST_INDEX:
      return std::vector<double>{static_cast<double>(s.compiling)};
    default:
      return std::vector<double>{s.enabled.count(name) != 0 ? 1.0 : 0.0};
  }
}

// Writes as many values as the state has: 16 for a matrix, 4 for the colour, 3 for the normal and
// 1 otherwise. The destination must have that much room.
template <typename T>
void get(const char* callName, GLenum name, T* out) {
  if (!enter(callName)) {
    return;
  }
  if (out == nullptr) {
    reject(GL_INVALID_VALUE, std::string(callName) + " without a destination");
    return;
  }
  const std::vector<double> values = queried(name);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Conversion to an integer type drops the fraction: a line width of 1.5 reads as 1 through
    // glGetIntegerv.
    out[i] = static_cast<T>(values[i]);
  }
}

// Each indexed point, segment or triangle becomes a recorded primitive of
// its own, with the array's normal or else the current one. Indices outside
// [start, end] are misuse when the range is given.
void drawIndexed(const char* name, GLenum mode, const GLuint* range, GLsizei count, GLenum type, const void* indices) {
  if (!enter(name)) return;
  State& s = state();
  if (!s.vertexArray || s.vertexPointer == nullptr || type != GL_UNSIGNED_INT) {
    reject(GL_INVALID_OPERATION, std::string(name) + " without float vertices and unsigned indices");
    return;
  }
  // Indices used per primitive. Strips, fans and other modes give 0, which is rejected below.
  const GLsizei per = mode == GL_POINTS ? 1 : mode == GL_LINES ? 2 : mode == GL_TRIANGLES ? 3 : 0;
  if (per == 0) {
    reject(GL_INVALID_ENUM, std::string(name) + " of a kind other than points, lines or triangles");
    return;
  }
  const auto* index = static_cast<const GLuint*>(indices);
  // An incomplete group at the end is skipped: seven triangle indices give two triangles and the
  // last index is not read. A count of zero or less records nothing.
  for (GLsizei i = 0; i + per <= count; i += per) {
    Primitive primitive{mode, {}, {}, s.compiling};
    for (GLsizei k = 0; k < per; ++k) {
      const GLuint v = index[i + k];
      // Both ends of the range are allowed. An index outside is noted but its vertex is still
      // read, so it has to lie within the caller's array.
      if (range != nullptr && (v < range[0] || v > range[1])) {
        reject(GL_INVALID_VALUE, std::string(name) + " index outside its range");
      }
      // Three packed floats per vertex: index 4 starts at float 12.
      const GLfloat* p = s.vertexPointer + 3 * static_cast<std::size_t>(v);
      Vec3 normal = s.normal;
      if (s.normalArray && s.normalPointer != nullptr) {
        const GLfloat* n = s.normalPointer + 3 * static_cast<std::size_t>(v);
        normal = {n[0], n[1], n[2]};
      }
      primitive.vertices.push_back({{p[0], p[1], p[2]}, normal, s.color});
    }
    // Normals used here are stored with the vertices only; normalsIssued stays empty for indexed
    // drawing.
    s.primitives.push_back(primitive);
  }
}

}  // namespace

// Assigns over the one State, so an open primitive, the stacks and the log all go at once.
// References from the accessors below stay bound, but now see empty lists.
void reset() { state() = State(); }

// The reference is live: later GL calls add to the same vector and may invalidate iterators into
// it. Copy it to compare before and after.
const std::vector<Primitive>& primitives() { return state().primitives; }
const std::vector<std::string>& calls() { return state().calls; }
const std::vector<std::string>& misuse() { return state().misuse; }

// Replaces the top model-view matrix whatever the matrix mode is, and without leaving an entry in
// calls.
void setModelView(const Matrix& columnOrder) { state().modelView.back() = columnOrder; }
Matrix modelView() { return state().modelView.back(); }
Matrix projection() { return state().projection.back(); }
int modelViewDepth() { return static_cast<int>(state().modelView.size()); }

Color currentColor() { return state().color; }
Vec3 currentNormal() { return state().normal; }
bool enabled(GLenum capability) { return state().enabled.count(capability) != 0; }
float lineWidth() { return state().lineWidth; }
float pointSize() { return state().pointSize; }

const std::vector<GLuint>& calledLists() { return state().calledLists; }
const std::vector<GLuint>& deletedLists() { return state().deletedLists; }
void refuseListNames(bool refuse) { state().refuseListNames = refuse; }
void setVersion(const char* version) {
  // A null version makes glGetString return null; the text is then unused.
  state().hasVersion = version != nullptr;
  state().version = version != nullptr ? version : "";
}

}  // namespace recordinggl

using recordinggl::state;

// The entry points, with the declarations of <GL/gl.h>.

void GLAPIENTRY glBegin(GLenum mode) {
  if (!recordinggl::enter("glBegin")) {
    return;
  }
  // The primitive constants run without gaps from GL_POINTS, 0, to GL_POLYGON, 9, so one
  // comparison on the unsigned mode covers them.
  if (mode > GL_POLYGON) {
    recordinggl::reject(GL_INVALID_ENUM, "glBegin with an unknown primitive");
    return;
  }
  // Remembers the list being compiled, or 0 for drawing outside a list. The primitive joins
  // primitives() only at glEnd, so an unfinished one is not visible there.
  state().open = recordinggl::Primitive{mode, {}, {}, state().compiling};
}

void GLAPIENTRY glEnd() {
  auto& s = state();
  // Logged directly, since enter by default would reject a call made while a primitive is open.
  s.calls.emplace_back("glEnd");
  if (!s.open) {
    recordinggl::reject(GL_INVALID_OPERATION, "glEnd without glBegin");
    return;
  }
  s.primitives.push_back(std::move(*s.open));
  // Moving out of an optional leaves it holding a value, so without this the next call would still
  // count as inside glBegin.
  s.open.reset();
}

void GLAPIENTRY glEnableClientState(GLenum array) {
  recordinggl::enter("glEnableClientState");
  recordinggl::State& s = recordinggl::state();
  if (array == GL_VERTEX_ARRAY) s.vertexArray = true;
  if (array == GL_NORMAL_ARRAY) s.normalArray = true;
}

void GLAPIENTRY glDisableClientState(GLenum array) {
  recordinggl::enter("glDisableClientState");
  recordinggl::State& s = recordinggl::state();
  if (array == GL_VERTEX_ARRAY) s.vertexArray = false;
  if (array == GL_NORMAL_ARRAY) s.normalArray = false;
}

void GLAPIENTRY glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  recordinggl::enter("glVertexPointer");
  if (size != 3 || type != GL_FLOAT || stride != 0) {
    recordinggl::reject(GL_INVALID_VALUE, "glVertexPointer other than tightly packed float triples");
  }
  // Only the address is kept; the floats are read at the draw call.
  recordinggl::state().vertexPointer = static_cast<const GLfloat*>(pointer);
}

void GLAPIENTRY glNormalPointer(GLenum type, GLsizei stride, const void* pointer) {
  recordinggl::enter("glNormalPointer");
  if (type != GL_FLOAT || stride != 0) {
    recordinggl::reject(GL_INVALID_VALUE, "glNormalPointer other than tightly packed float triples");
  }
  recordinggl::state().normalPointer = static_cast<const GLfloat*>(pointer);
}

void GLAPIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  recordinggl::drawIndexed("glDrawElements", mode, nullptr, count, type, indices);
}

void GLAPIENTRY glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                                    const void* indices) {
  // Passed on as first and last allowed index. glDrawElements passes null instead, which turns the
  // range check off.
  const GLuint range[2] = {start, end};
  recordinggl::drawIndexed("glDrawRangeElements", mode, range, count, type, indices);
}

const GLubyte* GLAPIENTRY glGetString(GLenum name) {
  recordinggl::enter("glGetString");
  const recordinggl::State& s = recordinggl::state();
  if (name != GL_VERSION || !s.hasVersion) return nullptr;
  // Points into the stored string, so it is good only until setVersion or reset replaces the text.
  return reinterpret_cast<const GLubyte*>(s.version.c_str());
}

void GLAPIENTRY glVertex3d(GLdouble x, GLdouble y, GLdouble z) { recordinggl::addVertex("glVertex3d", x, y, z); }
void GLAPIENTRY glVertex3dv(const GLdouble* v) { recordinggl::addVertex("glVertex3dv", v[0], v[1], v[2]); }
void GLAPIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) { recordinggl::addVertex("glVertex3f", x, y, z); }
void GLAPIENTRY glVertex3fv(const GLfloat* v) { recordinggl::addVertex("glVertex3fv", v[0], v[1], v[2]); }
// The two-coordinate form lies in the plane z = 0.
void GLAPIENTRY glVertex2d(GLdouble x, GLdouble y) { recordinggl::addVertex("glVertex2d", x, y, 0.0); }

void GLAPIENTRY glNormal3d(GLdouble x, GLdouble y, GLdouble z) {
  // Normals and colours may change between glBegin and glEnd. With true passed, enter cannot fail,
  // so its result needs no check.
  recordinggl::enter("glNormal3d", true);
  recordinggl::setNormal(x, y, z);
}
void GLAPIENTRY glNormal3dv(const GLdouble* v) {
  recordinggl::enter("glNormal3dv", true);
  recordinggl::setNormal(v[0], v[1], v[2]);
}
void GLAPIENTRY glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  recordinggl::enter("glNormal3f", true);
  recordinggl::setNormal(x, y, z);
}
void GLAPIENTRY glNormal3fv(const GLfloat* v) {
  recordinggl::enter("glNormal3fv", true);
  recordinggl::setNormal(v[0], v[1], v[2]);
}

void GLAPIENTRY glColor3f(GLfloat r, GLfloat g, GLfloat b) {
  recordinggl::enter("glColor3f", true);
  // The three-component colour calls set alpha to 1 instead of keeping the previous alpha.
  recordinggl::setColor(r, g, b, 1.0f);
}
void GLAPIENTRY glColor3fv(const GLfloat* v) {
  recordinggl::enter("glColor3fv", true);
  recordinggl::setColor(v[0], v[1], v[2], 1.0f);
}
void GLAPIENTRY glColor3d(GLdouble r, GLdouble g, GLdouble b) {
  recordinggl::enter("glColor3d", true);
  recordinggl::setColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f);
}
void GLAPIENTRY glColor3ub(GLubyte r, GLubyte g, GLubyte b) {
  recordinggl::enter("glColor3ub", true);
  // Maps 0 to 255 onto 0 to 1: 51 becomes 0.2 and 255 exactly 1.
  recordinggl::setColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}
void GLAPIENTRY glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  recordinggl::enter("glColor4f", true);
  recordinggl::setColor(r, g, b, a);
}
void GLAPIENTRY glColor4fv(const GLfloat* v) {
  recordinggl::enter("glColor4fv", true);
  recordinggl::setColor(v[0], v[1], v[2], v[3]);
}

void GLAPIENTRY glGetDoublev(GLenum pname, GLdouble* params) { recordinggl::get("glGetDoublev", pname, params); }
void GLAPIENTRY glGetFloatv(GLenum pname, GLfloat* params) { recordinggl::get("glGetFloatv", pname, params); }
void GLAPIENTRY glGetIntegerv(GLenum pname, GLint* params) { recordinggl::get("glGetIntegerv", pname, params); }
// Has its own loop because a plain cast to GLboolean would turn 0.5 into 0, while here every
// nonzero value reads as true. A null destination is ignored without a rejection.
void GLAPIENTRY glGetBooleanv(GLenum pname, GLboolean* params) {
  if (!recordinggl::enter("glGetBooleanv")) {
    return;
  }
  if (params != nullptr) {
    const std::vector<double> values = recordinggl::queried(pname);
    for (std::size_t i = 0; i < values.size(); ++i) {
      params[i] = values[i] != 0.0 ? GL_TRUE : GL_FALSE;
    }
  }
}

GLenum GLAPIENTRY glGetError() {
  if (!recordinggl::enter("glGetError")) {
    // The rejection in enter has left an error pending, and it is not cleared here; a glGetError
    // after glEnd still finds it.
    return GL_INVALID_OPERATION;
  }
  const GLenum error = state().pendingError;
  // Reading clears the error, which lets the next rejection set a new one.
  state().pendingError = GL_NO_ERROR;
  return error;
}

void GLAPIENTRY glEnable(GLenum cap) {
  if (recordinggl::enter("glEnable")) {
    // Any name is accepted and kept in a set, so enabling twice still needs only one glDisable.
    state().enabled.insert(cap);
  }
}
void GLAPIENTRY glDisable(GLenum cap) {
  if (recordinggl::enter("glDisable")) {
    state().enabled.erase(cap);
  }
}
GLboolean GLAPIENTRY glIsEnabled(GLenum cap) {
  if (!recordinggl::enter("glIsEnabled")) {
    return GL_FALSE;
  }
  return state().enabled.count(cap) != 0 ? GL_TRUE : GL_FALSE;
}

void GLAPIENTRY glLineWidth(GLfloat width) {
  if (!recordinggl::enter("glLineWidth")) {
    return;
  }
  // Written as a negation so that NaN, which compares false with everything, is rejected along
  // with zero and negative widths.
  if (!(width > 0.0f)) {
    recordinggl::reject(GL_INVALID_VALUE, "glLineWidth of a width that is not positive");
    return;
  }
  state().lineWidth = width;
}
void GLAPIENTRY glPointSize(GLfloat size) {
  if (!recordinggl::enter("glPointSize")) {
    return;
  }
  if (!(size > 0.0f)) {
    recordinggl::reject(GL_INVALID_VALUE, "glPointSize of a size that is not positive");
    return;
  }
  state().pointSize = size;
}

void GLAPIENTRY glPushAttrib(GLbitfield mask) {
  if (!recordinggl::enter("glPushAttrib")) {
    return;
  }
  auto& s = state();
  if (static_cast<int>(s.attributes.size()) >= recordinggl::kAttribStackDepth) {
    recordinggl::reject(GL_STACK_OVERFLOW, "glPushAttrib on a full attribute stack");
    return;
  }
  s.attributes.push_back({mask, s.color, s.normal, s.enabled, s.lineWidth, s.pointSize});
}
void GLAPIENTRY glPopAttrib() {
  if (!recordinggl::enter("glPopAttrib")) {
    return;
  }
  auto& s = state();
  if (s.attributes.empty()) {
    recordinggl::reject(GL_STACK_UNDERFLOW, "glPopAttrib on an empty attribute stack");
    return;
  }
  // Copied before the pop, because a reference to the last entry would dangle after it.
  const recordinggl::SavedAttributes saved = s.attributes.back();
  s.attributes.pop_back();
  // Only the groups named when pushing come back. After glPushAttrib(GL_LINE_BIT), a changed line
  // width is restored while a changed colour stays.
  if ((saved.mask & GL_CURRENT_BIT) != 0) {
    s.color = saved.color;
    s.normal = saved.normal;
  }
  if ((saved.mask & GL_ENABLE_BIT) != 0) {
    s.enabled = saved.enabled;
  }
  if ((saved.mask & GL_LINE_BIT) != 0) {
    s.lineWidth = saved.lineWidth;
  }
  if ((saved.mask & GL_POINT_BIT) != 0) {
    s.pointSize = saved.pointSize;
  }
}

void GLAPIENTRY glMatrixMode(GLenum mode) {
  if (!recordinggl::enter("glMatrixMode")) {
    return;
  }
  // A rejected mode leaves the previous one in force, so later matrix calls still act on that
  // stack.
  if (mode != GL_MODELVIEW && mode != GL_PROJECTION) {
    recordinggl::reject(GL_INVALID_ENUM, "glMatrixMode of a stack this stand-in does not keep");
    return;
  }
  state().matrixMode = mode;
}
void GLAPIENTRY glLoadIdentity() {
  if (recordinggl::enter("glLoadIdentity")) {
    // Only the top matrix is replaced; those saved below it are untouched.
    recordinggl::currentStack().back() = recordinggl::kIdentity;
  }
}
void GLAPIENTRY glLoadMatrixd(const GLdouble* m) {
  if (recordinggl::enter("glLoadMatrixd")) {
    recordinggl::currentStack().back() = recordinggl::matrixFrom(m);
  }
}
void GLAPIENTRY glLoadMatrixf(const GLfloat* m) {
  if (recordinggl::enter("glLoadMatrixf")) {
    recordinggl::currentStack().back() = recordinggl::matrixFrom(m);
  }
}
void GLAPIENTRY glMultMatrixd(const GLdouble* m) {
  if (recordinggl::enter("glMultMatrixd")) {
    recordinggl::multiplyCurrent(recordinggl::matrixFrom(m));
  }
}
void GLAPIENTRY glMultMatrixf(const GLfloat* m) {
  if (recordinggl::enter("glMultMatrixf")) {
    recordinggl::multiplyCurrent(recordinggl::matrixFrom(m));
  }
}
void GLAPIENTRY glPushMatrix() {
  if (!recordinggl::enter("glPushMatrix")) {
    return;
  }
  auto& stack = recordinggl::currentStack();
  if (static_cast<int>(stack.size()) >= recordinggl::kMatrixStackDepth) {
    recordinggl::reject(GL_STACK_OVERFLOW, "glPushMatrix on a full matrix stack");
    return;
  }
  // The new top starts as a copy, so transformations continue from the current matrix and
  // glPopMatrix brings the old one back.
  stack.push_back(stack.back());
}
void GLAPIENTRY glPopMatrix() {
  if (!recordinggl::enter("glPopMatrix")) {
    return;
  }
  auto& stack = recordinggl::currentStack();
  // The last matrix must stay, because the other matrix calls use the top without checking for an
  // empty stack.
  if (stack.size() <= 1) {
    recordinggl::reject(GL_STACK_UNDERFLOW, "glPopMatrix on a matrix stack holding one matrix");
    return;
  }
  stack.pop_back();
}
void GLAPIENTRY glTranslated(GLdouble x, GLdouble y, GLdouble z) {
  if (recordinggl::enter("glTranslated")) {
    // In column order the offsets fill the last column, elements 12 to 14.
    recordinggl::multiplyCurrent({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
  }
}
void GLAPIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  if (recordinggl::enter("glTranslatef")) {
    recordinggl::multiplyCurrent({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
  }
}
void GLAPIENTRY glScaled(GLdouble x, GLdouble y, GLdouble z) {
  if (recordinggl::enter("glScaled")) {
    // The factors sit on the diagonal, elements 0, 5 and 10. Zero and negative factors are
    // accepted.
    recordinggl::multiplyCurrent({x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1});
  }
}
void GLAPIENTRY glScalef(GLfloat x, GLfloat y, GLfloat z) {
  if (recordinggl::enter("glScalef")) {
    recordinggl::multiplyCurrent({x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1});
  }
}
void GLAPIENTRY glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
  if (recordinggl::enter("glRotated")) {
    recordinggl::rotate(angle, x, y, z);
  }
}
void GLAPIENTRY glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  if (recordinggl::enter("glRotatef")) {
    recordinggl::rotate(angle, x, y, z);
  }
}

GLuint GLAPIENTRY glGenLists(GLsizei range) {
  if (!recordinggl::enter("glGenLists")) {
    return 0;
  }
  auto& s = state();
  if (range < 0) {
    recordinggl::reject(GL_INVALID_VALUE, "glGenLists of a negative range");
    return 0;
  }
  // Both cases return 0 without raising an error, so a caller has to check the result itself.
  if (range == 0 || s.refuseListNames) {
    return 0;
  }
  const GLuint first = s.nextListName;
  // Names are handed out in consecutive blocks and not reused after deletion. A first request for
  // 3 returns 1 and the next one starts at 4.
  s.nextListName += static_cast<GLuint>(range);
  return first;
}
void GLAPIENTRY glNewList(GLuint list, GLenum mode) {
  if (!recordinggl::enter("glNewList")) {
    return;
  }
  auto& s = state();
  if (list == 0) {
    recordinggl::reject(GL_INVALID_VALUE, "glNewList of list 0");
    return;
  }
  if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) {
    recordinggl::reject(GL_INVALID_ENUM, "glNewList with an unknown mode");
    return;
  }
  if (s.compiling != 0) {
    recordinggl::reject(GL_INVALID_OPERATION, "glNewList while another list is compiled");
    return;
  }
  // The mode is checked but not kept: for either one, calls up to glEndList take effect at once
  // and primitives are recorded with this list's name.
  s.compiling = list;
}
void GLAPIENTRY glEndList() {
  if (!recordinggl::enter("glEndList")) {
    return;
  }
  auto& s = state();
  if (s.compiling == 0) {
    recordinggl::reject(GL_INVALID_OPERATION, "glEndList without glNewList");
    return;
  }
  // The name counts as a list only from here on, so glIsList answers false while it is being
  // compiled for the first time.
  s.definedLists.insert(s.compiling);
  s.compiling = 0;
}
void GLAPIENTRY glCallList(GLuint list) {
  // Legal inside glBegin and glEnd. The call only notes the name; the list's primitives are not
  // recorded again.
  recordinggl::enter("glCallList", true);
  state().calledLists.push_back(list);
}
void GLAPIENTRY glDeleteLists(GLuint list, GLsizei range) {
  if (!recordinggl::enter("glDeleteLists")) {
    return;
  }
  if (range < 0) {
    recordinggl::reject(GL_INVALID_VALUE, "glDeleteLists of a negative range");
    return;
  }
  auto& s = state();
  // Every name in the range is noted as deleted, in rising order, even if no such list was
  // defined. A range of 0 notes nothing.
  for (GLsizei i = 0; i < range; ++i) {
    s.definedLists.erase(list + static_cast<GLuint>(i));
    s.deletedLists.push_back(list + static_cast<GLuint>(i));
  }
}
GLboolean GLAPIENTRY glIsList(GLuint list) {
  if (!recordinggl::enter("glIsList")) {
    return GL_FALSE;
  }
  // False for a name that glGenLists reserved but that has not been compiled yet, and again after
  // deletion.
  return state().definedLists.count(list) != 0 ? GL_TRUE : GL_FALSE;
}
