// Loading libraries by name and the module records behind HMODULE values.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/library.h"
#include "resources/module_records.h"

namespace {

struct LibraryRegistry {
  // Records are never freed: an HMODULE stays a valid address for good, and a
  // library loaded again gets its old record back.
  std::vector<std::unique_ptr<PfInstance>> records;
  std::vector<std::string> folders;
  PfInstance* program = nullptr;
};

LibraryRegistry& registry() {
  // Never destroyed: libraries may still call in while the process exits.
  static LibraryRegistry* instance = new LibraryRegistry;
  return *instance;
}

const void* linkMapOf(void* loaderHandle) {
  link_map* map = nullptr;
  if (dlinfo(loaderHandle, RTLD_DI_LINKMAP, &map) != 0) return nullptr;
  return map;
}

std::string programPath() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "x.dll" (any case) is this system's "x.so"; every other name stays as it is.
std::string mappedName(const char* name) {
  std::string mapped(name);
  constexpr std::size_t kExtension = 4;
  if (mapped.size() > kExtension) {
    std::string tail = mapped.substr(mapped.size() - kExtension);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tail == ".dll") mapped = mapped.substr(0, mapped.size() - kExtension) + ".so";
  }
  return mapped;
}

// The folders searched before the system loader: the program's own, then the
// ones added, in the order they were added.
std::vector<std::string> candidatePaths(const std::string& mapped) {
  if (mapped.find('/') != std::string::npos) return {mapped};
  std::vector<std::string> paths;
  const std::string programFolder = folderOf(programPath());
  if (!programFolder.empty()) paths.push_back(programFolder + "/" + mapped);
  for (const auto& folder : registry().folders) paths.push_back(folder + "/" + mapped);
  return paths;
}

bool isKnownRecord(const PfInstance* record) {
  if (record == nullptr) return false;
  const auto& records = registry().records;
  return std::any_of(records.begin(), records.end(),
                     [record](const auto& r) { return r.get() == record; });
}

void markUnloaded(PfInstance& record) {
  record.loaderHandle = nullptr;
  record.linkMap = nullptr;
  record.tableLookedUp = false;
  record.table = nullptr;
}

// A record we hold no reference for may have been unloaded by whoever loaded
// the library; ask the loader before trusting its handle.
bool isLive(PfInstance& record) {
  if (record.isProgram) return true;
  if (record.loaderHandle == nullptr) return false;
  if (record.loadCount > 0) return true;
  void* current = dlopen(record.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (current == nullptr) {
    markUnloaded(record);
    return false;
  }
  dlclose(current);
  if (current != record.loaderHandle) {
    // Unloaded and loaded again meanwhile: same library, new image.
    record.loaderHandle = current;
    record.linkMap = linkMapOf(current);
    record.tableLookedUp = false;
    record.table = nullptr;
  }
  return true;
}

// The record for an object the loader has open under `loaderHandle`. The
// caller keeps (or drops) the loader reference it holds.
PfInstance* recordFor(void* loaderHandle) {
  const void* map = linkMapOf(loaderHandle);
  if (map == nullptr) return nullptr;
  auto& reg = registry();
  for (auto& r : reg.records) {
    if (r->loaderHandle != nullptr && r->linkMap == map && isLive(*r)) return r.get();
  }
  const auto* lm = static_cast<const link_map*>(map);
  const std::string path = lm->l_name != nullptr ? lm->l_name : "";
  for (auto& r : reg.records) {
    if (r->loaderHandle == nullptr && !r->isProgram && r->path == path) {
      r->loaderHandle = loaderHandle;
      r->linkMap = map;
      return r.get();
    }
  }
  auto record = std::make_unique<PfInstance>();
  record->loaderHandle = loaderHandle;
  record->linkMap = map;
  record->path = path;
  reg.records.push_back(std::move(record));
  return reg.records.back().get();
}

// Finds an already loaded object without loading it; the loader reference
// that RTLD_NOLOAD takes is given back at once.
PfInstance* recordIfLoaded(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  PfInstance* record = recordFor(handle);
  dlclose(handle);
  return record;
}

}  // namespace

namespace pf::res {

HINSTANCE programInstance() {
  auto& reg = registry();
  if (reg.program == nullptr) {
    auto record = std::make_unique<PfInstance>();
    record->isProgram = true;
    record->loaderHandle = dlopen(nullptr, RTLD_LAZY);
    record->linkMap = record->loaderHandle != nullptr ? linkMapOf(record->loaderHandle) : nullptr;
    record->path = programPath();
    reg.program = record.get();
    reg.records.push_back(std::move(record));
  }
  return reg.program;
}

const ResourceTable* resourceTableOf(HINSTANCE instance) {
  PfInstance* record = instance == nullptr ? programInstance() : instance;
  if (!isKnownRecord(record) || !isLive(*record) || record->loaderHandle == nullptr) return nullptr;
  if (!record->tableLookedUp) {
    record->tableLookedUp = true;
    record->table = nullptr;
    // dlsym on a handle searches the library's dependencies too; a table found
    // in one of them belongs to that library, not to this one.
    void* symbol = dlsym(record->loaderHandle, PF_RESOURCE_TABLE_SYMBOL);
    Dl_info info{};
    link_map* owner = nullptr;
    if (symbol != nullptr &&
        dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) != 0 &&
        owner == record->linkMap) {
      auto tableFunction = reinterpret_cast<ResourceTableFunction>(symbol);
      record->table = tableFunction();
    }
  }
  return record->table;
}

}  // namespace pf::res

HMODULE LoadLibrary(const char* name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  const std::string mapped = mappedName(name);
  void* handle = nullptr;
  for (const auto& path : candidatePaths(mapped)) {
    if (access(path.c_str(), F_OK) != 0) continue;
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) break;
  }
  if (handle == nullptr && mapped.find('/') == std::string::npos)
    handle = dlopen(mapped.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  PfInstance* record = nullptr;
  try {
    record = recordFor(handle);
  } catch (...) {
    // Storage refused: the library goes again rather than stay loaded
    // unrecorded until the process ends.
    dlclose(handle);
    throw;
  }
  if (record == nullptr) {
    dlclose(handle);
    return nullptr;
  }
  // Every LoadLibrary keeps its own loader reference; FreeLibrary gives one back.
  ++record->loadCount;
  return record;
}

BOOL FreeLibrary(HMODULE module) {
  if (!isKnownRecord(module) || module->isProgram || module->loadCount <= 0 ||
      module->loaderHandle == nullptr)
    return FALSE;
  void* handle = module->loaderHandle;
  --module->loadCount;
  dlclose(handle);
  if (module->loadCount == 0) {
    // Someone else may still hold the library; then the record lives on.
    markUnloaded(*module);
    if (void* stillThere = dlopen(module->path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
      module->loaderHandle = stillThere;
      module->linkMap = linkMapOf(stillThere);
      dlclose(stillThere);
    }
  }
  return TRUE;
}

void* GetProcAddress(HMODULE module, const char* name) {
  if (!isKnownRecord(module) || name == nullptr || !isLive(*module)) return nullptr;
  // Small integers stand for export ordinals, which shared objects do not have.
  if (reinterpret_cast<std::uintptr_t>(name) < 0x10000) return nullptr;
  return dlsym(module->loaderHandle, name);
}

HMODULE GetModuleHandle(const char* name) {
  if (name == nullptr) return pf::res::programInstance();
  if (name[0] == '\0') return nullptr;
  const std::string mapped = mappedName(name);
  if (mapped.find('/') == std::string::npos) {
    // Libraries loaded by full path are known by their file name, whatever
    // name the loader itself would match them by.
    for (auto& r : registry().records) {
      if (!r->isProgram && r->loaderHandle != nullptr && baseNameOf(r->path) == mapped && isLive(*r))
        return r.get();
    }
  }
  for (const auto& path : candidatePaths(mapped)) {
    if (PfInstance* record = recordIfLoaded(path)) return record;
  }
  if (mapped.find('/') == std::string::npos) return recordIfLoaded(mapped);
  return nullptr;
}

HMODULE GetModuleHandleFromAddress(const void* address) {
  if (address == nullptr) return nullptr;
  Dl_info info{};
  link_map* owner = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0 ||
      owner == nullptr)
    return nullptr;
  PfInstance* program = pf::res::programInstance();
  if (owner == program->linkMap) return program;
  for (auto& r : registry().records) {
    if (r->loaderHandle != nullptr && r->linkMap == owner && isLive(*r)) return r.get();
  }
  if (owner->l_name == nullptr || owner->l_name[0] == '\0') return nullptr;
  return recordIfLoaded(owner->l_name);
}

DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD bufferSize) {
  if (buffer == nullptr || bufferSize == 0) return 0;
  buffer[0] = '\0';
  PfInstance* record = module == nullptr ? pf::res::programInstance() : module;
  if (!isKnownRecord(record) || !isLive(*record)) return 0;
  const std::string& path = record->path;
  const std::size_t copied = std::min<std::size_t>(path.size(), bufferSize - 1);
  std::memcpy(buffer, path.data(), copied);
  buffer[copied] = '\0';
  return static_cast<DWORD>(copied);
}

void pfAddLibraryFolder(const char* folder) {
  if (folder == nullptr || folder[0] == '\0') return;
  std::string cleaned(folder);
  while (cleaned.size() > 1 && cleaned.back() == '/') cleaned.pop_back();
  auto& folders = registry().folders;
  if (std::find(folders.begin(), folders.end(), cleaned) == folders.end()) folders.push_back(cleaned);
}
