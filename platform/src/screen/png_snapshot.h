#pragma once
// Writing RGB pictures as PNG files, replacing the target only once the new
// file is complete.
#include <cstdint>
#include <string>
#include <vector>

namespace pf::scr {

// `rgb` holds width * height * 3 bytes, top row first.
bool writeRgbPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                 std::string* error);

}  // namespace pf::scr
