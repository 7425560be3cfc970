/*
 * Reads the drawing window's background from an ini file and creates two ini files, each with one
 * default entry, when they are missing. Both paths come from configPath(), whose empty result
 * means there is no folder: then nothing is written and the background is black.
 */
#include "display/host_configuration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "hoxa/commandline.h"
#include "platform/platform.h"

namespace hoxa::display {

namespace {

constexpr const char* kHostFile = "hoxa.ini";
constexpr const char* kDrawingSection = "Drawing Window";
constexpr const char* kBackgroundKey = "Background";
constexpr const char* kDefaultBackground = "0 0 0";
// The system's window colour.
constexpr const char* kNoBackground = "NULL";
constexpr const char* kDriverFile = "hoxant.cfg";
constexpr const char* kDriverSection = "Display/Driver";
constexpr const char* kDriverKey = "MenuName";
constexpr const char* kDriverName = "Hoxa raster display";
constexpr DWORD kValueLength = 512;

std::string configPath(const char* name) {
  const std::string folder = hxcmdConfigFolder();
  if (folder.empty()) return {};
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Looks for the file, not the key: an existing file without the key is left alone, and
// drawingBackground() then answers the window colour.
void writeWhenMissing(const char* file, const char* section, const char* key, const char* value) {
  const std::string path = configPath(file);
  if (path.empty()) return;
  std::error_code error;
  if (std::filesystem::exists(path, error)) return;
  WritePrivateProfileString(section, key, value, path.c_str());
}

}  // namespace

// "300 -5 12.5" gives 255, 0 and 13, while "10,20,30" stops at the first comma and gives 10, 0 and
// 0.
COLORREF parseBackground(const std::string& text) {
  BYTE parts[3] = {0, 0, 0};
  const char* at = text.c_str();
  for (BYTE& part : parts) {
    while (*at == ' ' || *at == '\t') ++at;
    double value = 0.0;
    const auto [end, error] = std::from_chars(at, text.c_str() + text.size(), value);
    if (error != std::errc()) break;
    at = end;
    // from_chars also accepts "inf" and "nan"; these leave the component at 0 and reading goes on.
    // Clamping first keeps the rounded value within a byte.
    if (std::isfinite(value)) part = static_cast<BYTE>(std::lround(std::clamp(value, 0.0, 255.0)));
  }
  return RGB(parts[0], parts[1], parts[2]);
}

COLORREF drawingBackground() {
  const std::string path = configPath(kHostFile);
  if (path.empty()) return RGB(0, 0, 0);
  char value[kValueLength] = {0};
  GetPrivateProfileString(kDrawingSection, kBackgroundKey, kNoBackground, value, kValueLength, path.c_str());
  // The comparison is case-sensitive: "null" goes on to parseBackground() and comes out black.
  if (std::strcmp(value, kNoBackground) == 0) return GetSysColor(COLOR_WINDOW);
  return parseBackground(value);
}

void ensureHostConfiguration() {
  writeWhenMissing(kHostFile, kDrawingSection, kBackgroundKey, kDefaultBackground);
  writeWhenMissing(kDriverFile, kDriverSection, kDriverKey, kDriverName);
}

}  // namespace hoxa::display
