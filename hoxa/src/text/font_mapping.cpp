#include "text/font_mapping.h"

#include <cctype>
#include <string>

namespace hoxa::text {

namespace {

// How much narrower than the stroke font the usual sans-serif TrueType
// fonts set ordinary text at the same capital height.
constexpr double kTrueTypeWidth = 0.85;

bool endsWith(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  for (std::size_t i = 0; i < ending.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[name.size() - ending.size() + i]);
    if (std::tolower(c) != ending[i]) return false;
  }
  return true;
}

}  // namespace

double fontWidthScale(std::string_view fontFile) {
  while (!fontFile.empty() && fontFile.back() == ' ') fontFile.remove_suffix(1);
  if (endsWith(fontFile, ".ttf") || endsWith(fontFile, ".ttc") || endsWith(fontFile, ".otf")) return kTrueTypeWidth;
  return 1.0;
}

double familyWidthScale(std::string_view family, bool isFile) {
  if (family.empty()) return 1.0;
  return isFile ? fontWidthScale(family) : kTrueTypeWidth;
}

}  // namespace hoxa::text
