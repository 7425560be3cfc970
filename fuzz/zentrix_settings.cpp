// The module's reader of its settings file: the in-memory pieces and the
// file reader must agree, and every value must be a piece's remainder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "zentrix/settings/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zentrix::SettingsScan scan;
  zentrix::scanSettingsText(text, scan);
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::rewind(file);
  zentrix::SettingsScan fromFile;
  zentrix::scanSettingsFile(file, fromFile);
  std::fclose(file);
  for (const char* key : {zentrix::kModeKey, zentrix::kCullFaceKey, zentrix::kAutoAppendKey, zentrix::kMenuKey}) {
    const auto& value = scan.value(key);
    if (value != fromFile.value(key)) std::abort();
    if (value && value->size() >= zentrix::kSettingsPieceLength) std::abort();
  }
  if (scan.ignoredLines() != fromFile.ignoredLines()) std::abort();
  zentrix::modeFromSetting(scan.value(zentrix::kModeKey));
  return 0;
}
