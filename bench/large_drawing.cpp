// A large drawing through the module's real code, against the same geometry
// drawn the way this driver draws fastest. The drawing is a grid of lines,
// circles and lines with a thickness, a third each, at 10k, 100k and 300k
// entities; the host with its windows on a 1024x768 screen, the module's
// overlay and context over the drawing window, on Mesa's off-screen renderer.
//
// For the module: the scene build (every entity admitted and its display
// list recorded, as the selection does), the first frame after it, a steady
// frame in render mode and a steady manipulation frame in wireframe.
//
// The anchor: the same vertices, read from the same entities with the same
// segment counts, in one vertex buffer (and one index buffer) per primitive
// type, lines and triangles, each drawn with one call. GL 1.5 buffer objects
// when the context offers them, client-side arrays otherwise (the counter
// "buffer_objects" says which). AnchorMatchesScene checks through feedback
// mode that both draw the same number of line segments and triangles.
//
// Time is the process's CPU time (the renderer's threads included) next to
// the wall time; compare each module measure with its anchor of the same run.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/host/testing.h"
#include "hoxa/view.h"
#include "platform/opengl.h"
#include "platform/platform.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/tess/curve_segmentation.h"
#include "zentrix/tess/tess_math.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/frame_drawing.h"
#include "zentrix/window/overlay_window.h"
#include "zentrix/window/rendering_context.h"

namespace {

using namespace zentrix;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr double kCircleRadius = 0.3;
constexpr double kLineThickness = 1.0;

// ---- the drawing -----------------------------------------------------------

// Entity i of the mix: kind i % 3 (line, circle, line with a thickness) in
// cell i of a square grid of unit cells. The DXF writer of the session
// benchmark (bench/write_mix_dxf.py) lays out the same drawing. With
// LARGE_DRAWING_GROUPED set, the first third are lines, the next circles,
// the last thick lines: the same entities with the lighting switched twice
// per render frame instead of twice every three entities.
void fillMix(HxDbDatabase& db, int count, std::vector<HxDbObjectId>& ids) {
  const bool grouped = std::getenv("LARGE_DRAWING_GROUPED") != nullptr;
  HxDbBlockTableRecord* space = nullptr;
  if (hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForWrite) != Hoxa::eOk) return;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  ids.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double x = i % side;
    const double y = static_cast<double>(i / side);
    HxDbEntity* entity = nullptr;
    switch (grouped ? static_cast<int>(static_cast<long>(i) * 3 / count) : i % 3) {
      case 0:
        entity = new HxDbLine(HxGePoint3d(x, y, 0), HxGePoint3d(x + 0.8, y + 0.5, 0.3));
        break;
      case 1:
        entity = new HxDbCircle(HxGePoint3d(x + 0.5, y + 0.5, 0), HxGeVector3d(0, 0, 1), kCircleRadius);
        break;
      default: {
        auto* line = new HxDbLine(HxGePoint3d(x, y + 0.2, 0), HxGePoint3d(x + 0.7, y + 0.6, 0));
        line->setThickness(kLineThickness);
        entity = line;
      }
    }
    HxDbObjectId id;
    if (space->appendHxDbEntity(id, entity) == Hoxa::eOk) {
      entity->close();
      ids.push_back(id);
    } else {
      delete entity;
    }
  }
  space->close();
}

// ---- GL 1.5 buffer objects, if the context has them -------------------------

struct BufferFunctions {
  PFNGLGENBUFFERSPROC gen = nullptr;
  PFNGLBINDBUFFERPROC bind = nullptr;
  PFNGLBUFFERDATAPROC data = nullptr;
  PFNGLDELETEBUFFERSPROC remove = nullptr;
  bool available() const { return gen != nullptr && bind != nullptr && data != nullptr && remove != nullptr; }
};

bool versionAtLeast15() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  int minor = 0;
  if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  return major > 1 || (major == 1 && minor >= 5);
}

BufferFunctions bufferFunctions() {
  BufferFunctions f;
  if (!versionAtLeast15()) return f;
  f.gen = reinterpret_cast<PFNGLGENBUFFERSPROC>(OSMesaGetProcAddress("glGenBuffers"));
  f.bind = reinterpret_cast<PFNGLBINDBUFFERPROC>(OSMesaGetProcAddress("glBindBuffer"));
  f.data = reinterpret_cast<PFNGLBUFFERDATAPROC>(OSMesaGetProcAddress("glBufferData"));
  f.remove = reinterpret_cast<PFNGLDELETEBUFFERSPROC>(OSMesaGetProcAddress("glDeleteBuffers"));
  return f;
}

// ---- the anchor: one vertex buffer per primitive type ------------------------

// The vertices the module's tessellation emits for the three kinds, indexed
// so that a strip or fan keeps its vertex count: lines as GL_LINES over
// positions, faces as GL_TRIANGLES over positions with normals.
class AnchorGeometry {
 public:
  void clear() {
    lineVertices_.clear();
    lineIndices_.clear();
    faceVertices_.clear();
    faceIndices_.clear();
  }

  // Reads every entity as the module's display lists would and tessellates
  // it for the mode.
  void read(const std::vector<HxDbObjectId>& ids, RenderMode mode) {
    clear();
    for (const HxDbObjectId& id : ids) {
      HxDbEntity* entity = nullptr;
      if (hxdbOpenHxDbEntity(entity, id, HxDb::kForRead) != Hoxa::eOk) continue;
      if (const HxDbLine* line = HxDbLine::cast(entity)) {
        addLine(*line, mode);
      } else if (const HxDbCircle* circle = HxDbCircle::cast(entity)) {
        addCircle(*circle, mode);
      }
      entity->close();
    }
  }

  void upload(const BufferFunctions& gl) {
    release(gl);
    buffers_ = gl;
    if (!gl.available()) return;
    gl.gen(4, names_.data());
    const auto send = [&](GLenum target, GLuint name, const auto& values) {
      gl.bind(target, name);
      gl.data(target, static_cast<GLsizeiptr>(values.size() * sizeof(values[0])), values.data(), GL_STATIC_DRAW);
    };
    send(GL_ARRAY_BUFFER, names_[0], lineVertices_);
    send(GL_ELEMENT_ARRAY_BUFFER, names_[1], lineIndices_);
    send(GL_ARRAY_BUFFER, names_[2], faceVertices_);
    send(GL_ELEMENT_ARRAY_BUFFER, names_[3], faceIndices_);
    gl.bind(GL_ARRAY_BUFFER, 0);
    gl.bind(GL_ELEMENT_ARRAY_BUFFER, 0);
  }

  void release(const BufferFunctions& gl) {
    if (gl.available() && names_[0] != 0) gl.remove(4, names_.data());
    names_ = {0, 0, 0, 0};
  }

  // Lines unlit, faces lit, each in one draw call; with the index range
  // given, as the module gives it, so that the driver need not scan for it.
  void draw() const {
    const bool objects = buffers_.available() && names_[0] != 0;
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    if (!lineIndices_.empty()) {
      setLighting(false);
      if (objects) {
        buffers_.bind(GL_ARRAY_BUFFER, names_[0]);
        buffers_.bind(GL_ELEMENT_ARRAY_BUFFER, names_[1]);
      }
      glVertexPointer(3, GL_FLOAT, 0, objects ? nullptr : lineVertices_.data());
      glDrawRangeElements(GL_LINES, 0, static_cast<GLuint>(lineVertices_.size() / 3 - 1),
                          static_cast<GLsizei>(lineIndices_.size()), GL_UNSIGNED_INT,
                          objects ? nullptr : lineIndices_.data());
    }
    if (!faceIndices_.empty()) {
      setLighting(true);
      if (objects) {
        buffers_.bind(GL_ARRAY_BUFFER, names_[2]);
        buffers_.bind(GL_ELEMENT_ARRAY_BUFFER, names_[3]);
      }
      const GLsizei stride = 6 * sizeof(GLfloat);
      const GLfloat* base = objects ? nullptr : faceVertices_.data();
      glEnableClientState(GL_NORMAL_ARRAY);
      glVertexPointer(3, GL_FLOAT, stride, base);
      glNormalPointer(GL_FLOAT, stride, base + 3);
      glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(faceVertices_.size() / 6 - 1),
                          static_cast<GLsizei>(faceIndices_.size()), GL_UNSIGNED_INT,
                          objects ? nullptr : faceIndices_.data());
      glDisableClientState(GL_NORMAL_ARRAY);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    if (objects) {
      buffers_.bind(GL_ARRAY_BUFFER, 0);
      buffers_.bind(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
  }

  size_t lineSegments() const { return lineIndices_.size() / 2; }
  size_t triangles() const { return faceIndices_.size() / 3; }

 private:
  GLuint lineVertex(const HxGePoint3d& p) {
    const auto index = static_cast<GLuint>(lineVertices_.size() / 3);
    lineVertices_.insert(lineVertices_.end(),
                         {static_cast<GLfloat>(p.x), static_cast<GLfloat>(p.y), static_cast<GLfloat>(p.z)});
    return index;
  }
  GLuint faceVertex(const HxGePoint3d& p, const HxGeVector3d& n) {
    const auto index = static_cast<GLuint>(faceVertices_.size() / 6);
    faceVertices_.insert(faceVertices_.end(),
                         {static_cast<GLfloat>(p.x), static_cast<GLfloat>(p.y), static_cast<GLfloat>(p.z),
                          static_cast<GLfloat>(n.x), static_cast<GLfloat>(n.y), static_cast<GLfloat>(n.z)});
    return index;
  }
  void lineSegment(GLuint a, GLuint b) { lineIndices_.insert(lineIndices_.end(), {a, b}); }
  void triangle(GLuint a, GLuint b, GLuint c) { faceIndices_.insert(faceIndices_.end(), {a, b, c}); }

  // As the module: a segment, or with a thickness a loop (wireframe) or a
  // face of two triangles (render).
  void addLine(const HxDbLine& line, RenderMode mode) {
    const HxGePoint3d start = line.startPoint();
    const HxGePoint3d end = line.endPoint();
    if (nearlyEqual(line.thickness(), 0.0)) {
      const GLuint a = lineVertex(start);
      lineSegment(a, lineVertex(end));
      return;
    }
    const HxGeVector3d offset = extrusionOffset(line.thickness(), line.normal());
    const std::array<HxGePoint3d, 4> corners{start + offset, end + offset, end, start};
    if (mode == kRender) {
      HxGeVector3d normal(0.0, 0.0, 1.0);
      faceNormal(start, end, end + offset, normal);
      const GLuint first = faceVertex(corners[0], normal);
      for (int i = 1; i < 4; ++i) faceVertex(corners[static_cast<size_t>(i)], normal);
      triangle(first, first + 1, first + 2);
      triangle(first, first + 2, first + 3);
    } else {
      const GLuint first = lineVertex(corners[0]);
      for (int i = 1; i < 4; ++i) lineVertex(corners[static_cast<size_t>(i)]);
      for (GLuint i = 0; i < 4; ++i) lineSegment(first + i, first + (i + 1) % 4);
    }
  }

  // As the module: a strip of the circle's segment count (wireframe), or a
  // fan about the centre (render).
  void addCircle(const HxDbCircle& circle, RenderMode mode) {
    const auto count = static_cast<GLuint>(circleSegmentCount(circle.radius()));
    const HxGePoint3d centre = circle.center();
    const double radius = circle.radius();
    const double step = 2.0 * std::numbers::pi / count;
    const auto rim = [&](GLuint i) {
      const double angle = step * i;
      return centre + HxGeVector3d(std::cos(angle) * radius, std::sin(angle) * radius, 0.0);
    };
    if (mode == kRender) {
      const HxGeVector3d normal(0.0, 0.0, 1.0);
      const GLuint hub = faceVertex(centre, normal);
      for (GLuint i = 0; i <= count; ++i) faceVertex(rim(i), normal);
      for (GLuint i = 0; i < count; ++i) triangle(hub, hub + 1 + i, hub + 2 + i);
    } else {
      const GLuint first = lineVertex(rim(0));
      for (GLuint i = 1; i <= count; ++i) lineVertex(rim(i));
      for (GLuint i = 0; i < count; ++i) lineSegment(first + i, first + i + 1);
    }
  }

  std::vector<GLfloat> lineVertices_;
  std::vector<GLuint> lineIndices_;
  std::vector<GLfloat> faceVertices_;
  std::vector<GLuint> faceIndices_;
  BufferFunctions buffers_;
  std::array<GLuint, 4> names_{0, 0, 0, 0};
};

// ---- the host, the overlay and the drawing -----------------------------------

// The mode with the state the display-mode commands leave it in: lighting
// and the depth test on in render mode only. Frames of one mode must not run
// with what a build in the other mode left behind.
void enterMode(RenderMode mode) {
  viewState().mode = mode;
  setLighting(mode == kRender);
  if (mode == kRender) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

// One at a time: the host with its windows, a drawing of the mix, the
// module's overlay and context over it.
class LargeDrawing {
 public:
  explicit LargeDrawing(int count) : count_(count), drawing_(true) {
    pfResetForTests();
    pfUseVirtualClock(true);
    ready_ = pfScreenInit(kScreenWidth, kScreenHeight);
    hxcmdResetForTests();
    host_ = hxcmdCreateHostWindows(nullptr);
    hxdbSetCurDwg(&drawing_);
    hxviewResetForTests();
    hxviewInstall();
    setHostDrawingWindow(host_);
    createModuleLayerCache();
    moduleLayerCache()->refresh();
    setModelSpaceBlockId(drawing_.modelSpaceId());
    viewState() = ViewState();
    viewState().mode = kRender;
    createRenderingContext();
    ready_ = ready_ && host_ != nullptr && overlayWindow() != nullptr && glGetString(GL_RENDERER) != nullptr;
    fillMix(drawing_, count, ids_);
    hds_command(RTSTR, "_vpoint", RT3DPOINT, std::array<double, 3>{1, -1.6, 0.9}.data(), 0);
    hds_command(RTSTR, "_zoom", RTSTR, "_e", 0);
    resetViewTransient();
    ShowWindow(overlayWindow(), SW_SHOW);
    viewState().activateOverlay(1);
    updateProjection();
    buffers_ = bufferFunctions();
  }
  ~LargeDrawing() {
    anchor_.release(buffers_);
    displayScene().clear();
    destroyRenderingContext();
    destroyOverlayWindow();
    releaseModuleLayerCache();
    setModelSpaceBlockId(HxDbObjectId::kNull);
    setHostDrawingWindow(nullptr);
    hxcmdDestroyHostWindows();
    hxviewResetForTests();
    hxdbSetCurDwg(nullptr);
    hxcmdResetForTests();
    pfResetForTests();
  }
  LargeDrawing(const LargeDrawing&) = delete;
  LargeDrawing& operator=(const LargeDrawing&) = delete;

  bool ready() const { return ready_; }
  int count() const { return count_; }

  // The scene of the given mode, every display list recorded, as the
  // selection builds it.
  void buildScene(RenderMode mode) {
    enterMode(mode);
    for (const HxDbObjectId& id : ids_) displayScene().addEntityById(id, true);
    glFinish();
    sceneMode_ = mode;
  }
  void clearScene() {
    displayScene().clear();
    sceneMode_ = -1;
  }
  void ensureScene(RenderMode mode) {
    enterMode(mode);
    if (sceneMode_ == mode) return;
    clearScene();
    buildScene(mode);
  }

  void buildAnchor(RenderMode mode) {
    enterMode(mode);
    anchor_.read(ids_, mode);
    anchor_.upload(buffers_);
    glFinish();
    anchorMode_ = mode;
  }
  void ensureAnchor(RenderMode mode) {
    enterMode(mode);
    if (anchorMode_ != mode) buildAnchor(mode);
  }

  // The frame as the module draws it: clear, the interactive rotation, the
  // geometry, swap; the anchor's the same around its two draw calls.
  void drawAnchorFrame() {
    ViewState& state = viewState();
    glDisable(GL_DITHER);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DITHER);
    const HxGePoint3d& c = state.rotationCentre;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(c.x, c.y, c.z);
    glRotated(state.angleA, state.axisA.x, state.axisA.y, state.axisA.z);
    glRotated(state.angleB, state.axisB.x, state.axisB.y, state.axisB.z);
    glTranslated(-c.x, -c.y, -c.z);
    anchor_.draw();
    SwapBuffers(overlayDeviceContext());
  }

  const AnchorGeometry& anchor() const { return anchor_; }
  bool bufferObjects() const { return buffers_.available(); }

 private:
  int count_;
  HxDbDatabase drawing_;
  std::vector<HxDbObjectId> ids_;
  HWND host_ = nullptr;
  bool ready_ = false;
  int sceneMode_ = -1;
  int anchorMode_ = -1;
  BufferFunctions buffers_;
  AnchorGeometry anchor_;
};

// The drawing the benchmarks of one size share: building 300k entities takes
// long, so the next size replaces it only when it is asked for. It must go
// at exit before the module's and the platform's own statics, which it uses
// and which come to life lazily: every benchmark registers the release
// again when it ends, after whatever it brought to life.
LargeDrawing* currentDrawing = nullptr;

void releaseDrawing() {
  delete currentDrawing;
  currentDrawing = nullptr;
}

LargeDrawing* drawingOf(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  if (currentDrawing == nullptr || currentDrawing->count() != count) {
    releaseDrawing();
    currentDrawing = new LargeDrawing(count);
  }
  if (!currentDrawing->ready()) {
    state.SkipWithError("no host window, overlay or GL context");
    return nullptr;
  }
  return currentDrawing;
}

void label(benchmark::State& state, const LargeDrawing& drawing) {
  std::atexit(releaseDrawing);
  state.counters["entities"] = drawing.count();
  state.counters["buffer_objects"] = drawing.bufferObjects() ? 1 : 0;
  if (const char* threads = std::getenv("LP_NUM_THREADS")) {
    state.SetLabel(std::string("LP_NUM_THREADS=") + threads);
  } else {
    state.SetLabel("LP_NUM_THREADS unset");
  }
}

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One frame timed by hand, for the first frame after a build, which cannot
// be repeated without building again.
template <typename Frame>
void countFirstFrame(benchmark::State& state, Frame frame) {
  const double cpu = processSeconds();
  const auto wall = std::chrono::steady_clock::now();
  frame();
  glFinish();
  state.counters["first_frame_cpu_ms"] = (processSeconds() - cpu) * 1e3;
  state.counters["first_frame_wall_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
}

void sceneFrame(RenderMode mode) {
  if (mode == kRender) {
    drawFrame();
  } else {
    drawManipulationFrame();
  }
}

// The frames the steady benchmarks time, apart from their warm-up frame (the
// first frame of a mode compiles the renderer's shaders), so that a profiler
// can count them alone: --toggle-collect='*timedFrame*'.
[[gnu::noinline]] void timedFrame(RenderMode mode) {
  sceneFrame(mode);
  glFinish();
}
[[gnu::noinline]] void timedAnchorFrame(LargeDrawing& drawing) {
  drawing.drawAnchorFrame();
  glFinish();
}

// ---- the benchmarks ----------------------------------------------------------

void sceneBuild(benchmark::State& state, RenderMode mode) {
  LargeDrawing* drawing = drawingOf(state);
  if (drawing == nullptr) return;
  for (auto _ : state) {
    state.PauseTiming();
    drawing->clearScene();
    state.ResumeTiming();
    drawing->buildScene(mode);
  }
  countFirstFrame(state, [mode] { sceneFrame(mode); });
  label(state, *drawing);
}

void anchorBuild(benchmark::State& state, RenderMode mode) {
  LargeDrawing* drawing = drawingOf(state);
  if (drawing == nullptr) return;
  for (auto _ : state) drawing->buildAnchor(mode);
  countFirstFrame(state, [drawing] { drawing->drawAnchorFrame(); });
  label(state, *drawing);
}

// Steady frames: the rotation moves a little each time, as it does under the
// pointer in a manipulation.
void sceneFrameTime(benchmark::State& state, RenderMode mode) {
  LargeDrawing* drawing = drawingOf(state);
  if (drawing == nullptr) return;
  drawing->ensureScene(mode);
  ViewState& view = viewState();
  double angle = 0.0;
  sceneFrame(mode);
  glFinish();
  for (auto _ : state) {
    angle += 0.7;
    view.angleB = angle;
    view.angleA = -angle / 2;
    timedFrame(mode);
  }
  label(state, *drawing);
}

void anchorFrameTime(benchmark::State& state, RenderMode mode) {
  LargeDrawing* drawing = drawingOf(state);
  if (drawing == nullptr) return;
  drawing->ensureAnchor(mode);
  ViewState& view = viewState();
  double angle = 0.0;
  drawing->drawAnchorFrame();
  glFinish();
  for (auto _ : state) {
    angle += 0.7;
    view.angleB = angle;
    view.angleA = -angle / 2;
    timedAnchorFrame(*drawing);
  }
  label(state, *drawing);
}

// Counts what one frame hands the rasteriser, through feedback mode.
struct FedBack {
  size_t lineSegments = 0;
  size_t polygons = 0;
};

template <typename Frame>
FedBack feedBack(Frame frame) {
  std::vector<GLfloat> buffer(32u << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  frame();
  const GLint used = glRenderMode(GL_RENDER);
  FedBack counts;
  for (GLint i = 0; i < used;) {
    const auto token = static_cast<GLint>(buffer[static_cast<size_t>(i)]);
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      ++counts.lineSegments;
      i += 1 + 6;
    } else if (token == GL_POLYGON_TOKEN) {
      const auto n = static_cast<GLint>(buffer[static_cast<size_t>(i) + 1]);
      ++counts.polygons;
      i += 2 + 3 * n;
    } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
               token == GL_COPY_PIXEL_TOKEN) {
      i += 1 + 3;
    } else {
      i += 2;  // a pass-through token and its value
    }
  }
  return counts;
}

void anchorMatchesScene(benchmark::State& state, RenderMode mode) {
  LargeDrawing* drawing = drawingOf(state);
  if (drawing == nullptr) return;
  drawing->ensureScene(mode);
  drawing->ensureAnchor(mode);
  viewState().angleA = viewState().angleB = 0.0;
  FedBack scene;
  FedBack anchor;
  for (auto _ : state) {
    scene = feedBack([mode] { sceneFrame(mode); });
    anchor = feedBack([drawing] { drawing->drawAnchorFrame(); });
  }
  state.counters["scene_segments"] = static_cast<double>(scene.lineSegments);
  state.counters["scene_triangles"] = static_cast<double>(scene.polygons);
  state.counters["anchor_segments"] = static_cast<double>(anchor.lineSegments);
  state.counters["anchor_triangles"] = static_cast<double>(anchor.polygons);
  if (scene.lineSegments != anchor.lineSegments || scene.polygons != anchor.polygons) {
    state.SkipWithError("the anchor does not draw the scene's geometry");
  }
  label(state, *drawing);
}

void BM_AnchorMatchesSceneRender(benchmark::State& state) { anchorMatchesScene(state, kRender); }
void BM_AnchorMatchesSceneWireframe(benchmark::State& state) { anchorMatchesScene(state, kWireframe); }
void BM_SceneBuildRender(benchmark::State& state) { sceneBuild(state, kRender); }
void BM_SceneBuildWireframe(benchmark::State& state) { sceneBuild(state, kWireframe); }
void BM_AnchorBuildRender(benchmark::State& state) { anchorBuild(state, kRender); }
void BM_AnchorBuildWireframe(benchmark::State& state) { anchorBuild(state, kWireframe); }
void BM_SceneFrameRender(benchmark::State& state) { sceneFrameTime(state, kRender); }
void BM_SceneFrameWireframe(benchmark::State& state) { sceneFrameTime(state, kWireframe); }
void BM_AnchorFrameRender(benchmark::State& state) { anchorFrameTime(state, kRender); }
void BM_AnchorFrameWireframe(benchmark::State& state) { anchorFrameTime(state, kWireframe); }

// Sizes in the order the shared drawing is made: every benchmark of a size
// runs before the next size is built. Builds run once per size at 100k and
// more; the scene's first frame needs a fresh build in any case.
void registerSize(int count) {
  const auto once = [count](benchmark::internal::Benchmark* b) {
    b->Arg(count)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    if (count >= 100'000) b->Iterations(1);
    return b;
  };
  const auto steady = [count](benchmark::internal::Benchmark* b) {
    return b->Arg(count)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(2.0);
  };
  if (count <= 10'000) {
    benchmark::RegisterBenchmark("AnchorMatchesSceneRender", BM_AnchorMatchesSceneRender)->Arg(count)->Iterations(1);
    benchmark::RegisterBenchmark("AnchorMatchesSceneWireframe", BM_AnchorMatchesSceneWireframe)
        ->Arg(count)
        ->Iterations(1);
  }
  once(benchmark::RegisterBenchmark("SceneBuildRender", BM_SceneBuildRender));
  steady(benchmark::RegisterBenchmark("SceneFrameRender", BM_SceneFrameRender));
  once(benchmark::RegisterBenchmark("SceneBuildWireframe", BM_SceneBuildWireframe));
  steady(benchmark::RegisterBenchmark("SceneFrameWireframe", BM_SceneFrameWireframe));
  once(benchmark::RegisterBenchmark("AnchorBuildRender", BM_AnchorBuildRender));
  steady(benchmark::RegisterBenchmark("AnchorFrameRender", BM_AnchorFrameRender));
  once(benchmark::RegisterBenchmark("AnchorBuildWireframe", BM_AnchorBuildWireframe));
  steady(benchmark::RegisterBenchmark("AnchorFrameWireframe", BM_AnchorFrameWireframe));
}

// LARGE_DRAWING_SIZES="2000,6000" picks other sizes, for a profiler's run.
const bool registered = [] {
  std::vector<int> sizes{10'000, 100'000, 300'000};
  if (const char* chosen = std::getenv("LARGE_DRAWING_SIZES")) {
    sizes.clear();
    for (const char* p = chosen; *p != '\0';) {
      char* end = nullptr;
      const long n = std::strtol(p, &end, 10);
      if (end == p) break;
      if (n > 0) sizes.push_back(static_cast<int>(n));
      p = *end == ',' ? end + 1 : end;
    }
  }
  for (int count : sizes) registerSize(count);
  return true;
}();

}  // namespace
