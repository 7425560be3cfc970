#pragma once
// Reads a PNG back as 0x00BBGGRR pixels, row-major.
#include <cstdint>
#include <string>
#include <vector>

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// False when the file cannot be read as a PNG.
bool readPngPixels(const std::string& path, PngPixels& result);
