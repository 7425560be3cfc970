// The configuration folder, environment texts and the file search.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/memory.h"

namespace fs = std::filesystem;

namespace {

struct Environment {
  std::string configFolder;
  std::string programFolder;
};

Environment& environment() {
  static Environment instance;
  return instance;
}

std::string defaultConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask, and HOME is tried
  // next.
  if (xdg != nullptr && *xdg == '/') return (fs::path(xdg) / "hoxa").string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return (fs::path(home) / ".config" / "hoxa").string();
  return (fs::temp_directory_path() / "hoxa").string();
}

// Follows the Linux link to the running executable; empty when it cannot be read, and hds_findfile
// skips an empty folder.
std::string runningProgramFolder() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

bool isRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

// An empty folder means the default one. The folder is created if missing, and on failure the one
// set before stays in force.
bool hxcmdSetConfigFolder(const std::string& folder, std::string* error) {
  std::string chosen = folder.empty() ? defaultConfigFolder() : folder;
  std::error_code status;
  fs::create_directories(chosen, status);
  if (status || !fs::is_directory(chosen, status)) {
    if (error != nullptr) *error = "cannot use configuration folder " + chosen;
    return false;
  }
  // Made absolute so that a later change of the working directory does not move it.
  environment().configFolder = fs::absolute(chosen, status).lexically_normal().string();
  return true;
}

std::string hxcmdConfigFolder() {
  // The default is set up on first need. If that fails the result is empty, and the next call
  // tries again.
  if (environment().configFolder.empty()) hxcmdSetConfigFolder({});
  return environment().configFolder;
}

void hxcmdSetProgramFolder(const std::string& folder) { environment().programFolder = folder; }

// HOXACFG is answered from the folder in use, not from the process environment. The text returned
// is a new copy that the caller owns.
extern "C" char* hds_agetenv(const char* name) {
  if (name == nullptr) return nullptr;
  if (std::strcmp(name, "HOXACFG") == 0) {
    std::string folder = hxcmdConfigFolder();
    return folder.empty() ? nullptr : hoxa__strdup(folder.c_str());
  }
  const char* value = std::getenv(name);
  return value != nullptr ? hoxa__strdup(value) : nullptr;
}

extern "C" int hds_findfile(const char* name, char* result, size_t resultSize) {
  if (name == nullptr || *name == '\0' || result == nullptr || resultSize == 0) return RTERROR;
  fs::path wanted(name);  // before result is touched: they may be the same buffer
  result[0] = '\0';
  std::string found;
  if (wanted.is_absolute()) {
    if (isRegularFile(wanted)) found = wanted.string();
  } else {
    // The order is the search order: configuration, current drawing, program; the first regular
    // file wins. A drawing name without a folder leaves its place empty, to be skipped.
    std::string folders[3] = {hxcmdConfigFolder(), {}, environment().programFolder};
    if (HxDbDatabase* drawing = hxdbCurDwg()) {
      const char* file = drawing->fileName();
      if (file != nullptr && *file != '\0') folders[1] = fs::path(file).parent_path().string();
    }
    if (folders[2].empty()) folders[2] = runningProgramFolder();
    for (const std::string& folder : folders) {
      if (folder.empty()) continue;
      fs::path candidate = fs::path(folder) / wanted;
      if (isRegularFile(candidate)) {
        found = candidate.lexically_normal().string();
        break;
      }
    }
  }
  // size() leaves out the terminator, so a 10-character path needs a buffer of 11. A longer one
  // fails with result left empty rather than cut short.
  if (found.empty() || found.size() >= resultSize) return RTERROR;
  std::memcpy(result, found.c_str(), found.size() + 1);
  return RTNORM;
}
