#include "display/host_configuration.h"

#include <cstdlib>
#include <filesystem>

#include "hoxa/commandline.h"
#include "platform/platform.h"

namespace hoxa::display {

namespace {

constexpr const char* kHostFile = "hoxa.ini";
constexpr const char* kDrawingSection = "Drawing Window";
constexpr const char* kBackgroundKey = "Background";
constexpr const char* kDefaultBackground = "0 0 0";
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

void writeWhenMissing(const char* file, const char* section, const char* key, const char* value) {
  const std::string path = configPath(file);
  if (path.empty()) return;
  std::error_code error;
  if (std::filesystem::exists(path, error)) return;
  WritePrivateProfileString(section, key, value, path.c_str());
}

}  // namespace

bool parseBackground(const std::string& text, COLORREF& colour) {
  int parts[3] = {0, 0, 0};
  int count = 0;
  const char* at = text.c_str();
  for (;;) {
    while (*at == ' ' || *at == '\t' || *at == ',') ++at;
    if (*at == '\0') break;
    if (count == 3 || *at < '0' || *at > '9') return false;
    char* end = nullptr;
    const long value = std::strtol(at, &end, 10);
    if (end == at || value > 255) return false;
    parts[count++] = static_cast<int>(value);
    at = end;
    if (*at != '\0' && *at != ' ' && *at != '\t' && *at != ',') return false;
  }
  if (count != 3) return false;
  colour = RGB(static_cast<BYTE>(parts[0]), static_cast<BYTE>(parts[1]), static_cast<BYTE>(parts[2]));
  return true;
}

COLORREF drawingBackground() {
  const std::string path = configPath(kHostFile);
  COLORREF colour = RGB(0, 0, 0);
  if (path.empty()) return colour;
  char value[kValueLength] = {0};
  GetPrivateProfileString(kDrawingSection, kBackgroundKey, kDefaultBackground, value, kValueLength, path.c_str());
  if (!parseBackground(value, colour)) colour = RGB(0, 0, 0);
  return colour;
}

void ensureHostConfiguration() {
  writeWhenMissing(kHostFile, kDrawingSection, kBackgroundKey, kDefaultBackground);
  writeWhenMissing(kDriverFile, kDriverSection, kDriverKey, kDriverName);
}

}  // namespace hoxa::display
