#pragma once
// A recording stand-in for the OpenGL 1.1 entry points that tessellation and
// display-list code call. A test program links it in place of Mesa; it keeps
// the little state those calls need (current normal and colour, matrix
// stacks, enabled capabilities, attribute stack, display-list names) and
// records every glBegin/glEnd block with its vertices, so that tests can
// compare what was drawn with tables.
//
// Unlike real GL, calls made while a display list is compiled take effect at
// once; primitives drawn then are tagged with the list's name, and calling a
// list only records the call.
#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

namespace recordinggl {

struct Vec3 {
  double x;
  double y;
  double z;
};

using Color = std::array<float, 4>;
// 16 values in OpenGL's column order.
using Matrix = std::array<double, 16>;

struct RecordedVertex {
  Vec3 position;
  // The current normal and colour when the vertex was issued.
  Vec3 normal;
  Color color;
};

struct Primitive {
  GLenum mode;
  std::vector<RecordedVertex> vertices;
  // Every normal issued between glBegin and glEnd, in order.
  std::vector<Vec3> normalsIssued;
  // The display list being compiled when it was drawn; 0 outside any list.
  GLuint list;
};

// Forgets everything recorded and returns to GL's initial state: identity
// matrices, colour (1, 1, 1, 1), normal (0, 0, 1), nothing enabled, line
// width and point size 1, no lists, version "1.1 Recording".
void reset();

// Completed primitives, in the order their glEnd came.
const std::vector<Primitive>& primitives();
// The name of every entry point called since the reset, in order.
const std::vector<std::string>& calls();
// Calls that real GL would reject or leave undefined (a vertex outside
// glBegin/glEnd, glBegin inside glBegin, a pop of an empty stack, ...), each
// described in a sentence. Empty when the code under test behaved.
const std::vector<std::string>& misuse();

// Replaces the top of the model-view stack, as if the view code had loaded it.
void setModelView(const Matrix& columnOrder);
Matrix modelView();
Matrix projection();
int modelViewDepth();

Color currentColor();
Vec3 currentNormal();
bool enabled(GLenum capability);
float lineWidth();
float pointSize();

// Lists passed to glCallList and glDeleteLists, in order.
const std::vector<GLuint>& calledLists();
const std::vector<GLuint>& deletedLists();
// While set, glGenLists gives 0, as GL does when it has no names left.
void refuseListNames(bool refuse);
// What glGetString(GL_VERSION) answers from now on (null: nothing, as without
// a context). Other names always give null.
void setVersion(const char* version);

}  // namespace recordinggl
