// Compiling texts of the stroke font into a display list, as a text display
// entity's build does: lines of 20 characters, Latin and Cyrillic letters
// mixed with escapes.
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "zentrix/tess/text_tessellation.h"

namespace {

// Each benchmark hands one string to compileTexts, which makes a GL context current on a small
// memory buffer and then records the same display list anew in every iteration, stroking the
// string once per requested text. The list name is generated after the context is current and
// deleted before the local context object goes out of scope, since GL calls need a current
// context.
class OffscreenContext {
 public:
  OffscreenContext() : pixels_(64 * 64 * 4) {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    ok_ = context_ != nullptr && OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, 64, 64);
  }
  ~OffscreenContext() {
    if (context_ != nullptr) OSMesaDestroyContext(context_);
  }
  bool ok() const { return ok_; }

 private:
  std::vector<unsigned char> pixels_;
  OSMesaContext context_ = nullptr;
  bool ok_ = false;
};

void compileTexts(benchmark::State& state, const std::string& text) {
  OffscreenContext context;
  if (!context.ok()) {
    state.SkipWithError("no OSMesa context");
    return;
  }
  const GLuint list = glGenLists(1);
  const int texts = static_cast<int>(state.range(0));
  for (auto _ : state) {
    glNewList(list, GL_COMPILE);
    for (int i = 0; i < texts; ++i) {
      // A fresh pen per text starts text i at x = i, whatever strokeText does with the previous
      // one.
      HxGePoint3d pen(i, 0, 0);
      benchmark::DoNotOptimize(zentrix::strokeText(text.c_str(), pen, 0.5, HxGeVector3d(0, 0, 1), false, 1.0, 0.3));
    }
    glEndList();
  }
  glDeleteLists(list, 1);
  state.SetItemsProcessed(state.iterations() * texts);
}

void BM_AsciiTexts(benchmark::State& state) { compileTexts(state, "Room 12, 4.50 x 3.20"); }
void BM_EscapedTexts(benchmark::State& state) {
  // The doubled backslashes keep \U+00C4 as seven characters in the string, so the escape reaches
  // strokeText undecoded.
  compileTexts(state, "\\U+00C4rger %%d %%c12 \\U+0416\\U+0438\\U+0437\\U+043D\\U+044C %%p0.5");
}

BENCHMARK(BM_AsciiTexts)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscapedTexts)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
