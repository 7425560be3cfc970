// What the driver charges per draw call, apart from the module: the vertices
// of the large-drawing mix (a line, a circle of 8 segments as a fan, a quad
// of a thick line, repeated) in shared buffer objects, drawn in the ways a
// frame could draw them, on Mesa's off-screen renderer at 1024x768 with the
// module's lights and colour material.
//
//   OneRangePerKind      every line in one call, every triangle in another
//                        (the large-drawing anchor)
//   RunsInOrder          one call per run of consecutive primitives of one
//                        kind, in the drawing's order, nothing else between
//   RunsInOrderEmission  the same with the emission changed at every run, as
//                        a frame draws unlit runs among lit ones
//   RunsInOrderColour    the same with the current colour changed at every
//                        run, as a frame did before colours per vertex
//   RunsByKindMultiDraw  the runs reordered by kind, each kind's runs in one
//                        glMultiDrawElements
//
// Only OneRangePerKind draws the geometry as one range per kind; the others
// show what the count of runs costs by itself, whatever their state.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Run {
  GLenum kind;
  GLuint first;
  GLsizei count;
  GLuint minVertex;
  GLuint maxVertex;
};

struct Functions {
  PFNGLGENBUFFERSPROC gen = nullptr;
  PFNGLBINDBUFFERPROC bind = nullptr;
  PFNGLBUFFERDATAPROC data = nullptr;
  PFNGLDELETEBUFFERSPROC remove = nullptr;
  PFNGLMULTIDRAWELEMENTSPROC multiDraw = nullptr;
  bool available() const {
    return gen != nullptr && bind != nullptr && data != nullptr && remove != nullptr && multiDraw != nullptr;
  }
};

// A context, the mix of one size in buffer objects and its runs.
class Mix {
 public:
  explicit Mix(int count) : count_(count), pixels_(static_cast<std::size_t>(kWidth) * kHeight * 4) {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (context_ == nullptr || !OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, kWidth, kHeight)) return;
    gl_.gen = reinterpret_cast<PFNGLGENBUFFERSPROC>(OSMesaGetProcAddress("glGenBuffers"));
    gl_.bind = reinterpret_cast<PFNGLBINDBUFFERPROC>(OSMesaGetProcAddress("glBindBuffer"));
    gl_.data = reinterpret_cast<PFNGLBUFFERDATAPROC>(OSMesaGetProcAddress("glBufferData"));
    gl_.remove = reinterpret_cast<PFNGLDELETEBUFFERSPROC>(OSMesaGetProcAddress("glDeleteBuffers"));
    gl_.multiDraw = reinterpret_cast<PFNGLMULTIDRAWELEMENTSPROC>(OSMesaGetProcAddress("glMultiDrawElements"));
    if (!gl_.available()) return;
    build();
    upload();
    setState();
    ready_ = true;
  }
  ~Mix() {
    if (ready_) gl_.remove(4, names_);
    if (context_ != nullptr) OSMesaDestroyContext(context_);
  }
  Mix(const Mix&) = delete;
  Mix& operator=(const Mix&) = delete;

  bool ready() const { return ready_; }
  int count() const { return count_; }
  const Functions& gl() const { return gl_; }
  const std::vector<Run>& runs() const { return runs_; }
  GLuint vertexCount() const { return static_cast<GLuint>(positions_.size() / 3); }
  GLsizei lineIndexCount() const { return lineIndexCount_; }
  GLsizei faceIndexCount() const { return faceIndexCount_; }

  // The shared arrays with the drawing's indices bound, or the anchor's
  // indices sorted by kind.
  void bindArrays(bool byKind) const {
    gl_.bind(GL_ELEMENT_ARRAY_BUFFER, byKind ? names_[3] : names_[2]);
  }

  // Clear, a turn that moves each frame, the draw, and the wait for the
  // rasteriser.
  template <typename Draw>
  void frame(double angle, Draw draw) const {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(-50 + angle, 1, 0, 0);
    glRotated(angle / 2, 0, 0, 1);
    glTranslated(-side_ / 2.0, -side_ / 2.0, 0);
    draw();
    glFinish();
  }

 private:
  GLuint vertex(float x, float y, float z, float nx, float ny, float nz) {
    positions_.insert(positions_.end(), {x, y, z});
    normals_.insert(normals_.end(), {nx, ny, nz});
    return static_cast<GLuint>(positions_.size() / 3 - 1);
  }
  void endPrimitive(GLenum kind, GLuint firstIndex, GLuint minVertex, GLuint maxVertex) {
    const auto count = static_cast<GLsizei>(indices_.size() - firstIndex);
    if (!runs_.empty() && runs_.back().kind == kind) {
      runs_.back().count += count;
      runs_.back().maxVertex = maxVertex;
      return;
    }
    runs_.push_back(Run{kind, firstIndex, count, minVertex, maxVertex});
  }

  void build() {
    side_ = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count_))));
    for (int i = 0; i < count_; ++i) {
      const auto x = static_cast<float>(i % side_);
      const auto y = static_cast<float>(i / side_);
      const auto first = static_cast<GLuint>(indices_.size());
      if (i % 3 == 0) {
        const GLuint a = vertex(x, y, 0, 0, 0, 1);
        const GLuint b = vertex(x + 0.8F, y + 0.5F, 0.3F, 0, 0, 1);
        indices_.insert(indices_.end(), {a, b});
        endPrimitive(GL_LINES, first, a, b);
      } else if (i % 3 == 1) {
        const GLuint hub = vertex(x + 0.5F, y + 0.5F, 0, 0, 0, 1);
        for (int s = 0; s <= 8; ++s) {
          const double angle = s * 2 * std::numbers::pi / 8;
          vertex(x + 0.5F + 0.3F * static_cast<float>(std::cos(angle)),
                 y + 0.5F + 0.3F * static_cast<float>(std::sin(angle)), 0, 0, 0, 1);
        }
        for (GLuint s = 0; s < 8; ++s) indices_.insert(indices_.end(), {hub, hub + 1 + s, hub + 2 + s});
        endPrimitive(GL_TRIANGLES, first, hub, hub + 9);
      } else {
        const GLuint a = vertex(x, y + 0.2F, 1, 0.5F, -0.8F, 0);
        vertex(x + 0.7F, y + 0.6F, 1, 0.5F, -0.8F, 0);
        vertex(x + 0.7F, y + 0.6F, 0, 0.5F, -0.8F, 0);
        vertex(x, y + 0.2F, 0, 0.5F, -0.8F, 0);
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
        endPrimitive(GL_TRIANGLES, first, a, a + 3);
      }
    }
    for (GLenum kind : {GLenum(GL_LINES), GLenum(GL_TRIANGLES)}) {
      for (const Run& run : runs_) {
        if (run.kind != kind) continue;
        byKind_.insert(byKind_.end(), indices_.begin() + run.first, indices_.begin() + run.first + run.count);
      }
      if (kind == GL_LINES) lineIndexCount_ = static_cast<GLsizei>(byKind_.size());
    }
    faceIndexCount_ = static_cast<GLsizei>(byKind_.size()) - lineIndexCount_;
  }

  void upload() {
    gl_.gen(4, names_);
    const auto send = [this](GLenum target, GLuint name, const auto& values) {
      gl_.bind(target, name);
      gl_.data(target, static_cast<GLsizeiptr>(values.size() * sizeof(values[0])), values.data(), GL_STATIC_DRAW);
    };
    send(GL_ARRAY_BUFFER, names_[0], positions_);
    send(GL_ARRAY_BUFFER, names_[1], normals_);
    send(GL_ELEMENT_ARRAY_BUFFER, names_[2], indices_);
    send(GL_ELEMENT_ARRAY_BUFFER, names_[3], byKind_);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    gl_.bind(GL_ARRAY_BUFFER, names_[0]);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    gl_.bind(GL_ARRAY_BUFFER, names_[1]);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    gl_.bind(GL_ARRAY_BUFFER, 0);
  }

  // The module's fixed state of a render frame.
  void setState() const {
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double half = side_ * 0.75;
    glOrtho(-half * kWidth / kHeight, half * kWidth / kHeight, -half, half, -4.0 * side_, 4.0 * side_);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    const GLfloat white[4] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    const GLfloat behind[4] = {0, 0, -1, 0};
    glLightfv(GL_LIGHT1, GL_POSITION, behind);
    glEnable(GL_LIGHT1);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glColor3f(1, 1, 1);
  }

  int count_;
  int side_ = 1;
  std::vector<unsigned char> pixels_;
  OSMesaContext context_ = nullptr;
  Functions gl_;
  bool ready_ = false;
  std::vector<GLfloat> positions_;
  std::vector<GLfloat> normals_;
  std::vector<GLuint> indices_;
  std::vector<GLuint> byKind_;
  GLsizei lineIndexCount_ = 0;
  GLsizei faceIndexCount_ = 0;
  std::vector<Run> runs_;
  GLuint names_[4] = {0, 0, 0, 0};
};

// One mix at a time; the next size replaces it.
std::unique_ptr<Mix> current;

const Mix* mixOf(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  if (current == nullptr || current->count() != count) {
    current.reset();
    current = std::make_unique<Mix>(count);
  }
  if (!current->ready()) {
    state.SkipWithError("no OSMesa context with buffer objects and glMultiDrawElements");
    return nullptr;
  }
  return current.get();
}

const void* offsetOf(GLuint index) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(index) * 4); }

// Draws each frame with draw(mix); counts the calls a frame makes.
template <typename Draw>
void frames(benchmark::State& state, bool byKind, Draw draw) {
  const Mix* mix = mixOf(state);
  if (mix == nullptr) return;
  mix->bindArrays(byKind);
  double angle = 0;
  mix->frame(angle, [&] { draw(*mix); });
  for (auto _ : state) {
    angle += 0.7;
    mix->frame(angle, [&] { draw(*mix); });
  }
  state.counters["entities"] = mix->count();
  state.counters["runs"] = static_cast<double>(mix->runs().size());
  if (const char* threads = std::getenv("LP_NUM_THREADS")) {
    state.SetLabel(std::string("LP_NUM_THREADS=") + threads);
  } else {
    state.SetLabel("LP_NUM_THREADS unset");
  }
}

void drawRun(const Run& run) {
  glDrawRangeElements(run.kind, run.minVertex, run.maxVertex, run.count, GL_UNSIGNED_INT, offsetOf(run.first));
}

void BM_OneRangePerKind(benchmark::State& state) {
  frames(state, true, [](const Mix& mix) {
    glDrawRangeElements(GL_LINES, 0, mix.vertexCount() - 1, mix.lineIndexCount(), GL_UNSIGNED_INT, nullptr);
    glDrawRangeElements(GL_TRIANGLES, 0, mix.vertexCount() - 1, mix.faceIndexCount(), GL_UNSIGNED_INT,
                        offsetOf(static_cast<GLuint>(mix.lineIndexCount())));
  });
}

void BM_RunsInOrder(benchmark::State& state) {
  frames(state, false, [](const Mix& mix) {
    for (const Run& run : mix.runs()) drawRun(run);
  });
}

void BM_RunsInOrderEmission(benchmark::State& state) {
  frames(state, false, [](const Mix& mix) {
    const GLfloat none[4] = {0, 0, 0, 1};
    const GLfloat white[4] = {1, 1, 1, 1};
    for (const Run& run : mix.runs()) {
      glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, run.kind == GL_LINES ? white : none);
      drawRun(run);
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
  });
}

void BM_RunsInOrderColour(benchmark::State& state) {
  frames(state, false, [](const Mix& mix) {
    for (const Run& run : mix.runs()) {
      const GLfloat grey = run.kind == GL_LINES ? 0.0F : 1.0F;
      glColor3f(grey, grey, grey);
      drawRun(run);
    }
    glColor3f(1, 1, 1);
  });
}

void BM_RunsByKindMultiDraw(benchmark::State& state) {
  std::vector<GLsizei> counts;
  std::vector<const void*> offsets;
  frames(state, false, [&](const Mix& mix) {
    for (GLenum kind : {GLenum(GL_LINES), GLenum(GL_TRIANGLES)}) {
      counts.clear();
      offsets.clear();
      for (const Run& run : mix.runs()) {
        if (run.kind != kind) continue;
        counts.push_back(run.count);
        offsets.push_back(offsetOf(run.first));
      }
      mix.gl().multiDraw(kind, counts.data(), GL_UNSIGNED_INT, offsets.data(), static_cast<GLsizei>(counts.size()));
    }
  });
}

struct Variant {
  const char* name;
  void (*function)(benchmark::State&);
};

void registerAll() {
  const Variant variants[] = {{"OneRangePerKind", BM_OneRangePerKind},
                              {"RunsInOrder", BM_RunsInOrder},
                              {"RunsInOrderEmission", BM_RunsInOrderEmission},
                              {"RunsInOrderColour", BM_RunsInOrderColour},
                              {"RunsByKindMultiDraw", BM_RunsByKindMultiDraw}};
  for (int count : {10'000, 100'000, 300'000}) {
    for (const Variant& v : variants) {
      benchmark::RegisterBenchmark(v.name, v.function)->Arg(count)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    }
  }
}

const bool registered = (registerAll(), true);

}  // namespace
