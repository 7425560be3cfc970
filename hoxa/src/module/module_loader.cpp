#include "hoxa/module_loader.h"

#include <algorithm>
#include <cstdio>

#include "platform/library.h"

HxModule::HxModule(std::string path, HMODULE library, HxEntryFunction entry)
    : path_(std::move(path)), library_(library), entry_(entry) {}

HxModule* HxModule::load(const char* path, std::string* error) {
  auto fail = [&](const std::string& message) -> HxModule* {
    if (error != nullptr) *error = message;
    return nullptr;
  };
  if (path == nullptr || *path == '\0') return fail("no module file given");
  HMODULE library = LoadLibrary(path);
  if (library == nullptr) return fail(std::string("cannot load module ") + path);

  auto setPtp = reinterpret_cast<HxSetPtpFunction>(GetProcAddress(library, HX_EXPORT_SET_PTP));
  auto apiVersion = reinterpret_cast<HxApiVersionFunction>(GetProcAddress(library, HX_EXPORT_API_VERSION));
  auto entry = reinterpret_cast<HxEntryFunction>(GetProcAddress(library, HX_EXPORT_ENTRY_POINT));
  const char* missing = setPtp == nullptr       ? HX_EXPORT_SET_PTP
                        : apiVersion == nullptr ? HX_EXPORT_API_VERSION
                        : entry == nullptr      ? HX_EXPORT_ENTRY_POINT
                                                : nullptr;
  if (missing != nullptr) {
    FreeLibrary(library);
    return fail(std::string("module ") + path + " does not export " + missing);
  }

  setPtp();
  int32_t version = apiVersion();
  if (version != HX_API_VERSION) {
    FreeLibrary(library);
    char message[256];
    std::snprintf(message, sizeof message, "module %s is built for host interface 0x%08X, this host has 0x%08X",
                  path, static_cast<unsigned>(version), static_cast<unsigned>(HX_API_VERSION));
    return fail(message);
  }
  // Refused storage must not leave the library loaded until the process
  // ends: it would be let go after the host's own state is gone.
  try {
    return new HxModule(path, library, entry);
  } catch (...) {
    FreeLibrary(library);
    throw;
  }
}

HxModule* HxModule::fromEntryPoint(const char* name, HxEntryFunction entry) {
  if (entry == nullptr) return nullptr;
  return new HxModule(name != nullptr ? name : "", nullptr, entry);
}

HxModule::~HxModule() {
  while (!drawings_.empty()) drawingUnloading(drawings_.back());
  if (initialized_) send(HX_MSG_UNLOAD, nullptr);
  hxcmdUndefineAll(entry_);
  if (library_ != nullptr) FreeLibrary(library_);
}

int HxModule::send(int message, void* argument) {
  HxDefunScope scope(entry_);
  // The entry point is a C boundary: what a module lets escape from it (its
  // storage refused, most likely) ends there, as a failed message. Unloading
  // runs from a destructor, where an escaping exception would end the process.
  try {
    return entry_(message, argument);
  } catch (...) {
    std::fprintf(stderr, "hoxa: %s failed at entry message %d\n", path_.c_str(), message);
    return 0;
  }
}

void HxModule::initialize() {
  if (initialized_) return;
  initialized_ = true;
  send(HX_MSG_INIT, nullptr);
}

void HxModule::drawingLoaded(void* database) {
  drawings_.push_back(database);
  send(HX_MSG_LOAD_DWG, database);
}

void HxModule::drawingUnloading(void* database) {
  auto found = std::find(drawings_.begin(), drawings_.end(), database);
  if (found == drawings_.end()) return;
  drawings_.erase(found);
  send(HX_MSG_UNLOAD_DWG, database);
}
