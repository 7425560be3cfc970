/*
 * Moves the settings between the file in the host's configuration folder and the running module.
 * Reading goes from settingsFilePath through locate to a SettingsScan, whose values applyScan
 * turns into view state and the culling choice. Writing takes the opposite way: the present state
 * becomes text that replaces the file. A folder that cannot be named ends each of these operations
 * quietly, with nothing read, applied or written.
 */
#include "zentrix/settings/settings_file.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/memory.h"
#include "zentrix/host/host_memory.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/settings/face_culling.h"
#include "zentrix/settings/file_replacement.h"
#include "zentrix/settings/menu_position.h"
#include "zentrix/settings/settings_text.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

// The file is read at start-up and again by zx3dinit: a report about it is
// given once, not once per reading.
std::string lastReport;

void reportOnce(const std::string& report) {
  // Only the latest report is remembered. That is enough for repeated readings, since one pass of
  // applySettings gives at most one: a file that could not be opened has no ignored lines.
  if (report == lastReport) return;
  lastReport = report;
  // Printed through "%s" because the report is already formatted, and a percent sign in a path
  // must not be taken for a conversion.
  hds_printf("%s", report.c_str());
}

// Not a text of the string table, which keeps the texts it always had.
constexpr const char* kLinesIgnoredFormat = "\n%s: lines that set nothing were ignored: %s\n";

std::string formatText(const std::string& format, const std::string& first, const std::string& second = {}) {
  // The first call only measures; the second writes into a buffer with one more place for the
  // terminating zero. A format with a single conversion ignores the second argument.
  const int length = std::snprintf(nullptr, 0, format.c_str(), first.c_str(), second.c_str());
  if (length <= 0) return {};
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), first.c_str(), second.c_str());
  return std::string(text.data(), static_cast<std::size_t>(length));
}

// The path hds_findfile gives for the file; false when there is none.
bool locate(const std::string& path, std::string* found) {
  std::vector<char> result(path.size() + 256);
  if (hds_findfile(path.c_str(), result.data(), result.size()) != RTNORM) return false;
  *found = result.data();
  return true;
}

struct FileCloser {
  // unique_ptr calls this only for a non-null pointer, so a failed fopen needs no test here.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// "1, 4, 7", the first ten of them.
std::string lineList(const std::vector<int>& lines) {
  constexpr std::size_t kListed = 10;
  std::string list;
  for (std::size_t i = 0; i < lines.size() && i < kListed; ++i) {
    if (i > 0) list += ", ";
    list += std::to_string(lines[i]);
  }
  // Twelve lines give the numbers of the first ten followed by ", ...".
  if (lines.size() > kListed) list += ", ...";
  return list;
}

RenderMode renderModeOf(SettingsMode mode) {
  switch (mode) {
    case SettingsMode::render:
      return kRender;
    case SettingsMode::wireframe:
      return kWireframe;
    case SettingsMode::hiddenLine:
      return kHiddenLine;
  }
  // Reached only by a value outside the enumeration; it falls back to render like a missing
  // setting.
  return kRender;
}

SettingsMode settingsModeOf(RenderMode mode) {
  switch (mode) {
    case kWireframe:
      return SettingsMode::wireframe;
    case kHiddenLine:
      return SettingsMode::hiddenLine;
    case kRender:
      break;
  }
  return SettingsMode::render;
}

// A scan of nothing leaves every key missing: the defaults.
void applyScan(const SettingsScan& scan) {
  // Each setting is assigned on every call, so a key deleted from the file returns to its default
  // instead of keeping the earlier state. The menu position is not applied.
  ViewState& view = viewState();
  view.mode = renderModeOf(modeFromSetting(scan.value(kModeKey)));
  setBackFaceCulling(switchFromSetting(scan.value(kCullFaceKey), false));
  view.autoAppend = switchFromSetting(scan.value(kAutoAppendKey), true) ? 1 : 0;
}

}  // namespace

bool settingsFilePath(std::string* path) {
  // Held by an owner for the whole function; the name is copied out before the host's text is
  // released.
  const HostText folder(hds_agetenv("HOXACFG"));
  if (folder == nullptr) return false;
  std::string name = folder.get();
  if (name.empty()) return false;
  // The separator is added only when needed: "/cfg" and "/cfg/" give the same path.
  if (name.back() != '/') name += '/';
  *path = name + kSettingsFileName;
  return true;
}

int readSetting(const char* key, std::string* value) {
  std::string path;
  if (!settingsFilePath(&path)) return 0;
  std::string found;
  if (!locate(path, &found)) {
    hds_printf(loadText(TextId::fileNotLocated), path.c_str());
    return 0;
  }
  File file(std::fopen(found.c_str(), "rb"));
  if (!file) {
    hds_printf(loadText(TextId::fileNotOpened), found.c_str());
    return 0;
  }
  SettingsScan scan;
  scanSettingsFile(file.get(), scan);
  const std::optional<std::string>& setting = scan.value(key);
  // A key present with an empty value still counts as found and returns 1; on 0 the caller's
  // string is left as it was.
  if (!setting) return 0;
  *value = *setting;
  return 1;
}

void applySettings() {
  std::string path;
  if (!settingsFilePath(&path)) return;
  SettingsScan scan;
  std::string found;
  if (!locate(path, &found)) {
    // When the folder itself is missing nothing is made; the defaults hold.
    replaceFileContent(path, kDefaultSettingsText);
  } else if (File file{std::fopen(found.c_str(), "rb")}) {
    scanSettingsFile(file.get(), scan);
  } else {
    reportOnce(formatText(loadText(TextId::fileNotOpened), found));
  }
  // The scan is still empty when the file was just made or could not be opened. After
  // scanSettingsFile no line is open, so this second finish changes nothing.
  scan.finish();
  applyScan(scan);
  if (!scan.ignoredLines().empty()) {
    reportOnce(formatText(kLinesIgnoredFormat, found, lineList(scan.ignoredLines())));
  }
}

void writeSettings() {
  std::string path;
  if (!settingsFilePath(&path)) return;
  const ViewState& view = viewState();
  // The menu position is looked up afresh at each write, not carried over from the file.
  replaceFileContent(path, settingsText(settingsModeOf(view.mode), backFaceCullingOn(), view.autoAppend != 0,
                                        findMenuPosition()));
}

void resetSettingsState() {
  resetBackFaceCulling();
  lastReport.clear();
}

}  // namespace zentrix
