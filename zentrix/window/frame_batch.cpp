#include "zentrix/window/frame_batch.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/opengl.h"
#include "zentrix/host/host_buffer.h"
#include "zentrix/tess/geometry_record.h"
#include "zentrix/window/frame_drawing.h"

namespace zentrix {
namespace {

// One record handed over during a walk, in the state it is drawn in.
struct Submission {
  const GeometryRecord* record;
  std::uint32_t recordId;
  float rgb[3];
  FrameLighting lighting;
  // Index into the walk's transforms; -1 for the frame's own model-view.
  std::int32_t transform;
};

bool sameSubmission(const Submission& a, const Submission& b) {
  return a.recordId == b.recordId && a.lighting == b.lighting && a.transform == b.transform &&
         std::memcmp(a.rgb, b.rgb, sizeof a.rgb) == 0;
}

// A model-view operation applied on top of its parent's.
struct TransformNode {
  std::int32_t parent;
  std::int32_t translation;  // 1: values[0..2] translate; 0: values multiply
  double values[16];
};

bool sameTransforms(const HostBuffer<TransformNode>& a, const HostBuffer<TransformNode>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TransformNode)) == 0);
}

// Consecutive primitives of one kind in one state, drawn with one call.
// Colours are the vertices' own, so only a run drawn unlit under lighting
// (whose colour is the material's emission) is cut by a change of colour.
struct Run {
  GLenum kind;  // GL_POINTS, GL_LINES or GL_TRIANGLES
  float rgb[3];
  FrameLighting lighting;
  std::int32_t transform;
  std::uint32_t firstIndex;
  std::uint32_t indexCount;
  std::uint32_t minVertex;
  std::uint32_t maxVertex;
};

// OpenGL 1.5 buffer objects, when the context has them: the layout then
// lives in the implementation's memory, is handed over once and not read
// from the module's arrays at every frame. glDrawRangeElements is OpenGL
// 1.2; a context that reports less draws with glDrawElements.
struct BufferObjects {
  PFNGLGENBUFFERSPROC generate = nullptr;
  PFNGLBINDBUFFERPROC bind = nullptr;
  PFNGLBUFFERDATAPROC data = nullptr;
  PFNGLDELETEBUFFERSPROC remove = nullptr;
  bool rangeElements = false;
  bool lookedUp = false;

  bool available() const { return generate != nullptr && bind != nullptr && data != nullptr && remove != nullptr; }
};

BufferObjects buffers;

// A context that does not say its version counts as OpenGL 1.1.
bool versionAtLeast(int wantedMajor, int wantedMinor) {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  int minor = 0;
  if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
}

const BufferObjects& bufferObjects() {
  if (buffers.lookedUp) return buffers;
  buffers.lookedUp = true;
  buffers.rangeElements = versionAtLeast(1, 2);
  if (!versionAtLeast(1, 5)) return buffers;
  buffers.generate = reinterpret_cast<PFNGLGENBUFFERSPROC>(wglGetProcAddress("glGenBuffers"));
  buffers.bind = reinterpret_cast<PFNGLBINDBUFFERPROC>(wglGetProcAddress("glBindBuffer"));
  buffers.data = reinterpret_cast<PFNGLBUFFERDATAPROC>(wglGetProcAddress("glBufferData"));
  buffers.remove = reinterpret_cast<PFNGLDELETEBUFFERSPROC>(wglGetProcAddress("glDeleteBuffers"));
  return buffers;
}

// The records of the last laid-out frame in shared arrays, its runs, and
// what was handed over for it.
struct Layout {
  HostBuffer<float> positions;
  HostBuffer<float> normals;
  // One colour per vertex, once the vertices differ in colour; until then
  // every vertex laid out has oneColor, and the array stays empty.
  HostBuffer<float> colors;
  bool perVertexColors = false;
  bool colorSeen = false;
  float oneColor[3] = {1.0F, 1.0F, 1.0F};
  std::uint32_t coloredVertices = 0;
  HostBuffer<std::uint32_t> indices;
  HostBuffer<Run> runs;
  HostBuffer<Submission> submissions;
  HostBuffer<TransformNode> transforms;
  // The normal current before the first record, and after the last.
  float normalBefore[3] = {0.0F, 0.0F, 1.0F};
  float normalAfter[3] = {0.0F, 0.0F, 1.0F};
  bool valid = false;
  bool withNormals = false;
  // Lit and unlit runs in one frame: the unlit ones are drawn under
  // lighting (UnlitUnderLighting), with black vertices.
  bool unlitUnderLighting = false;
  std::uint32_t vertexCount = 0;
  std::uint32_t indexCount = 0;
  // Positions, normals, colours and indices, once handed to buffer objects
  // (the arrays are then given back).
  GLuint names[4] = {0, 0, 0, 0};
  bool inBuffers = false;

  void releaseBuffers() {
    if (names[0] != 0 && buffers.available()) buffers.remove(4, names);
    names[0] = names[1] = names[2] = names[3] = 0;
    inBuffers = false;
  }
  void release() {
    releaseBuffers();
    positions.release();
    normals.release();
    colors.release();
    indices.release();
    runs.release();
    submissions.release();
    transforms.release();
    valid = false;
  }
};

struct Walk {
  bool collecting = false;
  // While every submission so far equals the kept layout's, nothing is
  // stored: matched counts them.
  bool matching = true;
  std::size_t matched = 0;
  HostBuffer<Submission> submissions;
  HostBuffer<TransformNode> transforms;
  HostBuffer<std::int32_t> transformStack;
  std::int32_t transform = -1;
  HostBuffer<GeometryRecord*> retired;
  bool storageFailed = false;
};

Layout kept;
Walk walk;
std::uint32_t layoutStamp = 0;
FrameBatchStatistics statistics;
// The normal OpenGL would hold after the last frame's lists: vertices
// recorded before any normal take it.
float currentNormal[3] = {0.0F, 0.0F, 1.0F};

GLenum kindOf(GLenum mode) {
  switch (mode) {
    case GL_POINTS:
      return GL_POINTS;
    case GL_LINES:
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
      return GL_LINES;
    default:
      return GL_TRIANGLES;
  }
}

// The primitive's vertices as independent points, segments or triangles,
// in the order and winding the rasteriser gives a strip, loop or fan.
bool appendIndices(HostBuffer<std::uint32_t>& out, GLenum mode, std::uint32_t first, std::uint32_t n) {
  const auto put = [&out](std::uint32_t a) { return out.push(a); };
  bool ok = true;
  switch (mode) {
    case GL_POINTS:
      for (std::uint32_t i = 0; i < n && ok; ++i) ok = put(first + i);
      break;
    case GL_LINES:
      for (std::uint32_t i = 0; i + 1 < n && ok; i += 2) ok = put(first + i) && put(first + i + 1);
      break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
      for (std::uint32_t i = 0; i + 1 < n && ok; ++i) ok = put(first + i) && put(first + i + 1);
      if (mode == GL_LINE_LOOP && n >= 2 && ok) ok = put(first + n - 1) && put(first);
      break;
    case GL_TRIANGLES:
      for (std::uint32_t i = 0; i + 2 < n && ok; i += 3) ok = put(first + i) && put(first + i + 1) && put(first + i + 2);
      break;
    case GL_TRIANGLE_STRIP:
      for (std::uint32_t i = 0; i + 2 < n && ok; ++i) {
        const std::uint32_t odd = i & 1U;
        ok = put(first + i + odd) && put(first + i + 1 - odd) && put(first + i + 2);
      }
      break;
    case GL_QUADS:
      for (std::uint32_t i = 0; i + 3 < n && ok; i += 4) {
        ok = put(first + i) && put(first + i + 1) && put(first + i + 3) && put(first + i + 1) &&
             put(first + i + 2) && put(first + i + 3);
      }
      break;
    case GL_QUAD_STRIP:
      for (std::uint32_t i = 0; i + 3 < n && ok; i += 2) {
        ok = put(first + i) && put(first + i + 1) && put(first + i + 3) && put(first + i) &&
             put(first + i + 3) && put(first + i + 2);
      }
      break;
    default:  // fans and polygons
      for (std::uint32_t i = 0; i + 2 < n && ok; ++i) ok = put(first) && put(first + i + 1) && put(first + i + 2);
      break;
  }
  return ok;
}

// The colour a record's vertices are laid out in: black for a run drawn
// unlit under lighting, whose colour is the emission.
const float* vertexColorOf(const Layout& layout, const Submission& s, const float* rgb) {
  static constexpr float kBlack[3] = {0.0F, 0.0F, 0.0F};
  return layout.unlitUnderLighting && s.lighting == FrameLighting::kOff ? kBlack : rgb;
}

bool putColor(Layout& layout, const float rgb[3]) {
  ++layout.coloredVertices;
  if (!layout.perVertexColors) {
    if (!layout.colorSeen) {
      std::memcpy(layout.oneColor, rgb, sizeof layout.oneColor);
      layout.colorSeen = true;
      return true;
    }
    if (std::memcmp(layout.oneColor, rgb, sizeof layout.oneColor) == 0) return true;
    // The first vertex of another colour: the ones before get theirs.
    layout.perVertexColors = true;
    if (!layout.colors.reserve(3 * static_cast<std::size_t>(layout.coloredVertices))) return false;
    for (std::uint32_t v = 0; v + 1 < layout.coloredVertices; ++v) layout.colors.append(layout.oneColor, 3);
  }
  return layout.colors.append(rgb, 3);
}

bool appendColors(Layout& layout, const GeometryRecord& record, const Submission& s) {
  const RecordedPrimitive* primitives = record.primitives();
  std::uint32_t colored = 0;
  for (std::uint32_t p = 0; p <= record.primitiveCount(); ++p) {
    // Vertices outside every primitive take the submission's colour; they
    // are never drawn.
    const std::uint32_t first = p < record.primitiveCount() ? primitives[p].firstVertex : record.vertexCount();
    for (; colored < first; ++colored) {
      if (!putColor(layout, vertexColorOf(layout, s, s.rgb))) return false;
    }
    if (p == record.primitiveCount()) break;
    const RecordedPrimitive& primitive = primitives[p];
    const float* rgb = vertexColorOf(layout, s, primitive.ownColor != 0 ? primitive.color : s.rgb);
    for (std::uint32_t v = 0; v < primitive.vertexCount && colored < record.vertexCount(); ++v, ++colored) {
      if (!putColor(layout, rgb)) return false;
    }
  }
  return true;
}

bool appendRecord(Layout& layout, const GeometryRecord& record, const Submission& s, bool withNormals,
                  float normal[3]) {
  const std::uint32_t count = record.vertexCount();
  if (!layout.positions.append(record.positions(), 3 * static_cast<std::size_t>(count))) return false;
  if (!appendColors(layout, record, s)) return false;
  const float* normals = record.normals();
  if (withNormals) {
    const std::uint32_t inherited = normals == nullptr ? count : record.unnormalled();
    for (std::uint32_t v = 0; v < inherited; ++v) {
      if (!layout.normals.append(normal, 3)) return false;
    }
    if (normals != nullptr &&
        !layout.normals.append(normals + 3 * static_cast<std::size_t>(inherited), 3 * static_cast<std::size_t>(count - inherited))) {
      return false;
    }
  }
  if (normals != nullptr && count > record.unnormalled()) std::memcpy(normal, normals + 3 * (count - 1), 3 * sizeof(float));
  return true;
}

bool sameVertexColors(const Layout& layout, const Submission& a, const Submission& b) {
  const bool aBlack = layout.unlitUnderLighting && a.lighting == FrameLighting::kOff;
  const bool bBlack = layout.unlitUnderLighting && b.lighting == FrameLighting::kOff;
  return aBlack == bBlack && (aBlack || std::memcmp(a.rgb, b.rgb, sizeof a.rgb) == 0);
}

bool layOut(Layout& layout) {
  const std::uint32_t stamp = ++layoutStamp == 0 ? ++layoutStamp : layoutStamp;
  layout.positions.clear();
  layout.normals.clear();
  layout.colors.clear();
  layout.perVertexColors = false;
  layout.colorSeen = false;
  layout.coloredVertices = 0;
  layout.indices.clear();
  layout.runs.clear();
  bool withNormals = false;
  bool unlit = false;
  for (std::size_t i = 0; i < layout.submissions.size(); ++i) {
    if (layout.submissions[i].lighting == FrameLighting::kOn) withNormals = true;
    if (layout.submissions[i].lighting == FrameLighting::kOff) unlit = true;
  }
  layout.withNormals = withNormals;
  layout.unlitUnderLighting = withNormals && unlit;
  float normal[3];
  std::memcpy(normal, currentNormal, sizeof normal);
  std::memcpy(layout.normalBefore, normal, sizeof normal);
  statistics.records = 0;
  for (std::size_t i = 0; i < layout.submissions.size(); ++i) {
    const Submission& s = layout.submissions[i];
    const GeometryRecord& record = *s.record;
    // A record handed over again (a block drawn by several references) is
    // laid out once per colour its vertices take.
    if (record.layoutStamp != stamp ||
        !sameVertexColors(layout, s, layout.submissions[record.layoutSubmission])) {
      record.layoutStamp = stamp;
      record.layoutSubmission = static_cast<std::uint32_t>(i);
      record.layoutBase = static_cast<std::uint32_t>(layout.positions.size() / 3);
      if (!appendRecord(layout, record, s, withNormals, normal)) return false;
      ++statistics.records;
    }
    const RecordedPrimitive* primitives = record.primitives();
    for (std::uint32_t p = 0; p < record.primitiveCount(); ++p) {
      const RecordedPrimitive& primitive = primitives[p];
      const GLenum kind = kindOf(primitive.mode);
      const float* rgb = primitive.ownColor != 0 ? primitive.color : s.rgb;
      const bool emitted = layout.unlitUnderLighting && s.lighting == FrameLighting::kOff;
      const std::uint32_t first = static_cast<std::uint32_t>(layout.indices.size());
      const std::uint32_t base = record.layoutBase + primitive.firstVertex;
      if (!appendIndices(layout.indices, primitive.mode, base, primitive.vertexCount)) return false;
      const std::uint32_t added = static_cast<std::uint32_t>(layout.indices.size()) - first;
      if (added == 0) continue;
      const std::uint32_t last = base + primitive.vertexCount - 1;
      if (!layout.runs.empty()) {
        Run& run = layout.runs.back();
        if (run.kind == kind && run.lighting == s.lighting && run.transform == s.transform &&
            (!emitted || std::memcmp(run.rgb, rgb, sizeof run.rgb) == 0)) {
          run.indexCount += added;
          if (base < run.minVertex) run.minVertex = base;
          if (last > run.maxVertex) run.maxVertex = last;
          continue;
        }
      }
      const Run run{kind, {rgb[0], rgb[1], rgb[2]}, s.lighting, s.transform, first, added, base, last};
      if (!layout.runs.push(run)) return false;
    }
  }
  std::memcpy(layout.normalAfter, normal, sizeof normal);
  layout.vertexCount = static_cast<std::uint32_t>(layout.positions.size() / 3);
  layout.indexCount = static_cast<std::uint32_t>(layout.indices.size());
  return true;
}

// Hands the arrays to buffer objects and gives them back; without buffer
// objects, or when the implementation refuses them, the arrays stay.
void moveToBuffers(Layout& layout) {
  const BufferObjects& gl = bufferObjects();
  if (!gl.available()) return;
  if (layout.names[0] == 0) gl.generate(4, layout.names);
  if (layout.names[0] == 0) return;
  while (glGetError() != GL_NO_ERROR) {
  }
  const auto send = [&gl](GLenum target, GLuint name, const void* data, std::size_t bytes) {
    gl.bind(target, name);
    gl.data(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
  };
  send(GL_ARRAY_BUFFER, layout.names[0], layout.positions.data(), layout.positions.size() * sizeof(float));
  send(GL_ARRAY_BUFFER, layout.names[1], layout.normals.data(), layout.normals.size() * sizeof(float));
  if (layout.perVertexColors) {
    send(GL_ARRAY_BUFFER, layout.names[3], layout.colors.data(), layout.colors.size() * sizeof(float));
  }
  send(GL_ELEMENT_ARRAY_BUFFER, layout.names[2], layout.indices.data(), layout.indices.size() * sizeof(std::uint32_t));
  gl.bind(GL_ARRAY_BUFFER, 0);
  gl.bind(GL_ELEMENT_ARRAY_BUFFER, 0);
  if (glGetError() != GL_NO_ERROR) return;  // out of memory: drawn from the arrays
  layout.inBuffers = true;
  layout.positions.release();
  layout.normals.release();
  layout.colors.release();
  layout.indices.release();
}

void applyTransform(const HostBuffer<TransformNode>& transforms, std::int32_t index) {
  std::int32_t chain[64];
  int depth = 0;
  for (std::int32_t i = index; i >= 0 && depth < 64; i = transforms[static_cast<std::size_t>(i)].parent) chain[depth++] = i;
  while (depth > 0) {
    const TransformNode& node = transforms[static_cast<std::size_t>(chain[--depth])];
    if (node.translation != 0) {
      glTranslated(node.values[0], node.values[1], node.values[2]);
    } else {
      glMultMatrixd(node.values);
    }
  }
}

// A render frame whose runs alternate between shaded faces and lines would
// switch OpenGL's lighting at every run, and with it the program that
// transforms the vertices, which costs far more than the draw of a small
// run. Instead lighting stays on, and a run that is drawn unlit has its
// colour as the material's emission, no ambient material and black vertices
// (the colour material makes them the diffuse colour; the layout gives
// such runs black vertices): every term added to
// the emission is zero, and the lit colour is exactly the unlit one. Only
// constants change between runs.
class UnlitUnderLighting {
 public:
  UnlitUnderLighting() {
    glGetMaterialfv(GL_FRONT, GL_EMISSION, frontEmission_);
    glGetMaterialfv(GL_BACK, GL_EMISSION, backEmission_);
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, frontAmbient_);
    glGetMaterialfv(GL_BACK, GL_AMBIENT, backAmbient_);
  }
  ~UnlitUnderLighting() { lit(); }
  UnlitUnderLighting(const UnlitUnderLighting&) = delete;
  UnlitUnderLighting& operator=(const UnlitUnderLighting&) = delete;

  void unlit(const float rgb[3]) {
    const GLfloat emission[4] = {rgb[0], rgb[1], rgb[2], 1.0F};
    if (unlit_ && std::memcmp(emission, emission_, sizeof emission) == 0) return;
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    std::memcpy(emission_, emission, sizeof emission_);
    if (unlit_) return;
    const GLfloat none[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
    unlit_ = true;
  }
  void lit() {
    if (!unlit_) return;
    if (std::memcmp(frontEmission_, backEmission_, sizeof frontEmission_) == 0 &&
        std::memcmp(frontAmbient_, backAmbient_, sizeof frontAmbient_) == 0) {
      glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, frontEmission_);
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, frontAmbient_);
    } else {
      glMaterialfv(GL_FRONT, GL_EMISSION, frontEmission_);
      glMaterialfv(GL_BACK, GL_EMISSION, backEmission_);
      glMaterialfv(GL_FRONT, GL_AMBIENT, frontAmbient_);
      glMaterialfv(GL_BACK, GL_AMBIENT, backAmbient_);
    }
    unlit_ = false;
  }

 private:
  GLfloat frontEmission_[4];
  GLfloat backEmission_[4];
  GLfloat frontAmbient_[4];
  GLfloat backAmbient_[4];
  GLfloat emission_[4] = {0, 0, 0, 1};
  bool unlit_ = false;
};


void drawLayout(const Layout& layout) {
  const BufferObjects& gl = bufferObjects();
  const bool objects = layout.inBuffers;
  // Normals are harmless where lighting is off: the array stays on for the
  // whole frame, so that switching the lighting is the only change of state
  // between runs.
  const bool normalArray = layout.withNormals;
  glEnableClientState(GL_VERTEX_ARRAY);
  if (objects) gl.bind(GL_ARRAY_BUFFER, layout.names[0]);
  glVertexPointer(3, GL_FLOAT, 0, objects ? nullptr : layout.positions.data());
  if (normalArray) {
    glEnableClientState(GL_NORMAL_ARRAY);
    if (objects) gl.bind(GL_ARRAY_BUFFER, layout.names[1]);
    glNormalPointer(GL_FLOAT, 0, objects ? nullptr : layout.normals.data());
  }
  if (layout.perVertexColors) {
    glEnableClientState(GL_COLOR_ARRAY);
    if (objects) gl.bind(GL_ARRAY_BUFFER, layout.names[3]);
    glColorPointer(3, GL_FLOAT, 0, objects ? nullptr : layout.colors.data());
  } else {
    glColor3fv(layout.oneColor);
  }
  if (objects) {
    gl.bind(GL_ARRAY_BUFFER, 0);
    gl.bind(GL_ELEMENT_ARRAY_BUFFER, layout.names[2]);
  }
  const std::uint32_t* indices = objects ? nullptr : layout.indices.data();
  std::optional<UnlitUnderLighting> emulation;
  if (layout.unlitUnderLighting) {
    setLighting(true);
    emulation.emplace();
  }
  FrameLighting lastLighting = FrameLighting::kUnchanged;
  std::int32_t transform = -1;
  for (std::size_t r = 0; r < layout.runs.size(); ++r) {
    const Run& run = layout.runs[r];
    if (run.transform != transform) {
      if (transform >= 0) glPopMatrix();
      if (run.transform >= 0) {
        glPushMatrix();
        applyTransform(layout.transforms, run.transform);
      }
      transform = run.transform;
    }
    if (run.lighting != FrameLighting::kUnchanged) lastLighting = run.lighting;
    if (emulation) {
      if (run.lighting == FrameLighting::kOff) {
        emulation->unlit(run.rgb);
      } else {
        emulation->lit();
      }
    } else if (run.lighting != FrameLighting::kUnchanged) {
      setLighting(run.lighting == FrameLighting::kOn);
    }
    if (gl.rangeElements) {
      glDrawRangeElements(run.kind, run.minVertex, run.maxVertex, static_cast<GLsizei>(run.indexCount),
                          GL_UNSIGNED_INT, indices + run.firstIndex);
    } else {
      glDrawElements(run.kind, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT, indices + run.firstIndex);
    }
  }
  if (transform >= 0) glPopMatrix();
  if (emulation) {
    emulation.reset();
    // As the last run would have left it.
    setLighting(lastLighting == FrameLighting::kOn);
  }
  if (objects) gl.bind(GL_ELEMENT_ARRAY_BUFFER, 0);
  if (layout.perVertexColors) glDisableClientState(GL_COLOR_ARRAY);
  if (normalArray) glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// Without storage for a layout the frame is still drawn, record by record.
void drawOneByOne(const HostBuffer<Submission>& submissions, const HostBuffer<TransformNode>& transforms) {
  std::int32_t transform = -1;
  for (std::size_t i = 0; i < submissions.size(); ++i) {
    const Submission& s = submissions[i];
    if (s.transform != transform) {
      if (transform >= 0) glPopMatrix();
      if (s.transform >= 0) {
        glPushMatrix();
        applyTransform(transforms, s.transform);
      }
      transform = s.transform;
    }
    if (s.lighting != FrameLighting::kUnchanged) setLighting(s.lighting == FrameLighting::kOn);
    glColor3fv(s.rgb);
    s.record->drawImmediately();
  }
  if (transform >= 0) glPopMatrix();
}

void freeRetired() {
  for (std::size_t i = 0; i < walk.retired.size(); ++i) delete walk.retired[i];
  walk.retired.clear();
}

// The submissions matched so far become stored ones, from the kept layout.
void stopMatching() {
  if (!walk.matching) return;
  walk.matching = false;
  walk.submissions.clear();
  if (!walk.submissions.append(kept.submissions.data(), walk.matched)) walk.storageFailed = true;
}

}  // namespace

void beginFrameBatch() {
  walk.collecting = true;
  walk.matching = kept.valid;
  walk.matched = 0;
  walk.submissions.clear();
  walk.transforms.clear();
  walk.transformStack.clear();
  walk.transform = -1;
  walk.storageFailed = false;
}

bool frameBatchCollecting() { return walk.collecting; }

void submitGeometry(const GeometryRecord& record, const float rgb[3], FrameLighting lighting) {
  if (!walk.collecting) {
    record.drawImmediately();
    return;
  }
  if (record.empty()) return;
  const Submission s{&record, record.id(), {rgb[0], rgb[1], rgb[2]}, lighting, walk.transform};
  if (walk.matching) {
    if (walk.matched < kept.submissions.size() && sameSubmission(kept.submissions[walk.matched], s)) {
      ++walk.matched;
      return;
    }
    stopMatching();
  }
  if (!walk.submissions.push(s)) walk.storageFailed = true;
}

void pushFrameTransform() {
  glPushMatrix();
  if (walk.collecting && !walk.transformStack.push(walk.transform)) walk.storageFailed = true;
}

void multiplyFrameTransform(const double columnOrder[16]) {
  glMultMatrixd(columnOrder);
  if (!walk.collecting) return;
  TransformNode node{walk.transform, 0, {}};
  std::memcpy(node.values, columnOrder, sizeof node.values);
  if (!walk.transforms.push(node)) walk.storageFailed = true;
  walk.transform = static_cast<std::int32_t>(walk.transforms.size()) - 1;
}

void translateFrameTransform(double x, double y, double z) {
  glTranslated(x, y, z);
  if (!walk.collecting) return;
  TransformNode node{walk.transform, 1, {x, y, z}};
  if (!walk.transforms.push(node)) walk.storageFailed = true;
  walk.transform = static_cast<std::int32_t>(walk.transforms.size()) - 1;
}

void popFrameTransform() {
  glPopMatrix();
  if (!walk.collecting || walk.transformStack.empty()) return;
  walk.transform = walk.transformStack.back();
  walk.transformStack.popBack();
}

void endFrameBatch() {
  walk.collecting = false;
  GLfloat walkColor[4] = {1, 1, 1, 1};
  glGetFloatv(GL_CURRENT_COLOR, walkColor);
  const bool unchanged = walk.matching && walk.matched == kept.submissions.size() &&
                         sameTransforms(walk.transforms, kept.transforms);
  statistics.laidOut = false;
  if (!unchanged) {
    stopMatching();
    if (walk.storageFailed) {
      kept.release();
      drawOneByOne(walk.submissions, walk.transforms);
      glColor4fv(walkColor);
      freeRetired();
      return;
    }
    std::swap(kept.submissions, walk.submissions);
    std::swap(kept.transforms, walk.transforms);
    kept.inBuffers = false;
    kept.valid = layOut(kept);
    if (kept.valid) moveToBuffers(kept);
    statistics.laidOut = true;
    if (!kept.valid) {
      drawOneByOne(kept.submissions, kept.transforms);
      kept.release();
      glColor4fv(walkColor);
      freeRetired();
      return;
    }
  }
  std::memcpy(currentNormal, kept.normalAfter, sizeof currentNormal);
  statistics.vertices = kept.vertexCount;
  statistics.indices = kept.indexCount;
  statistics.runs = static_cast<std::uint32_t>(kept.runs.size());
  drawLayout(kept);
  glColor4fv(walkColor);
  freeRetired();
}

void retireGeometryRecord(GeometryRecord* record) {
  if (record == nullptr) return;
  if (walk.collecting) {
    if (walk.retired.push(record)) return;
    // It cannot wait for the end of the walk: nothing of it may be drawn.
    stopMatching();
    std::size_t kept_ = 0;
    for (std::size_t i = 0; i < walk.submissions.size(); ++i) {
      if (walk.submissions[i].record != record) walk.submissions[kept_++] = walk.submissions[i];
    }
    while (walk.submissions.size() > kept_) walk.submissions.popBack();
  }
  delete record;
}

void releaseFrameBatch() {
  freeRetired();
  walk.retired.release();
  kept.release();
  // The next context is looked at anew.
  buffers = BufferObjects{};
  releaseGeometryScratch();
  walk.submissions.release();
  walk.transforms.release();
  walk.transformStack.release();
}

FrameBatchStatistics frameBatchStatistics() { return statistics; }

}  // namespace zentrix
