// The module's reading of a drawing's text strings: escapes, codes outside the
// font and line feeds, run through the stroke font into an OpenGL context.
#include <GL/osmesa.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "zentrix/tess/text_tessellation.h"

namespace {

// A 1x1 off-screen context, made once, so that the strokes have somewhere to go.
bool makeContextCurrent() {
  static std::vector<unsigned char> pixels(4);
  static OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
  return context != nullptr && OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, 1, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool current = makeContextCurrent();
  if (!current) return 0;
  // The first byte picks vertical text and a width factor; the rest is the text.
  if (size == 0) return 0;
  const bool vertical = (data[0] & 1) != 0;
  const double widthFactor = 0.25 + (data[0] >> 1) / 16.0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  HxGePoint3d pen(1, 2, 3);
  const std::size_t glyphs =
      zentrix::strokeText(text.c_str(), pen, 0.5, HxGeVector3d(0, 0.6, 0.8), vertical, widthFactor, 1.0);
  if (glyphs > text.size()) std::abort();
  if (!std::isfinite(pen.x) || !std::isfinite(pen.y) || !std::isfinite(pen.z)) std::abort();
  return 0;
}
