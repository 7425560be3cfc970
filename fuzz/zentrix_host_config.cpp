// The module's readers of the host's configuration values: the drawing
// window's background text and the display driver's name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zentrix/window/background_color.h"
#include "zentrix/window/display_driver_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zentrix::BackgroundColor color = zentrix::parseBackgroundText(text);
  for (float component : color) {
    if (!(component >= 0.0f && component <= 255.0f)) std::abort();
  }
  zentrix::driverSpoilsShading(text);
  return 0;
}
