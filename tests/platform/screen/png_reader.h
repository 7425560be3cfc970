/*
 * Lets tests decode a saved snapshot into colours that compare directly with screen pixels.
 */
#pragma once
// Reads a PNG back with libpng, as 0x00BBGGRR pixels, top row first.
#include <png.h>

#include <string>
#include <vector>

#include "platform/types.h"

namespace screentest {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  // Does no range check: x and y must lie within width and height.
  COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline bool readPng(const std::string& path, Picture* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  // Must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on the format: RGB takes
  // 3 bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return false;
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  out->pixels.clear();
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) out->pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
  return true;
}

}  // namespace screentest
