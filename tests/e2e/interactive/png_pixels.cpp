#include "png_pixels.h"

#include <png.h>

bool readPngPixels(const std::string& path, PngPixels& result) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.pixels.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height));
  for (std::size_t i = 0; i < result.pixels.size(); ++i) {
    result.pixels[i] = static_cast<std::uint32_t>(rgb[3 * i]) | (static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8) |
                       (static_cast<std::uint32_t>(rgb[3 * i + 2]) << 16);
  }
  return true;
}
