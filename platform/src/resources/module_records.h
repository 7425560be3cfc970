#pragma once
// Loaded libraries as the resource layer keeps them. An HINSTANCE is the
// address of one of these records, never a raw loader handle, so resources
// can be looked up per instance and a stale handle is recognised.
#include <string>

#include "platform/resources.h"
#include "platform/types.h"

struct PfInstance {
  void* loaderHandle = nullptr;    // null while the library is not loaded
  const void* linkMap = nullptr;   // identity of the loaded object
  std::string path;
  int loadCount = 0;               // LoadLibrary references not yet freed
  bool isProgram = false;
  // The resource table, looked up once per time the library is loaded.
  bool tableLookedUp = false;
  const ResourceTable* table = nullptr;
};

namespace pf::res {

// The record of the program itself (GetModuleHandle(nullptr)).
HINSTANCE programInstance();
// The resource table of an instance (null: the program), or null when the
// instance is unknown, no longer loaded or carries no resources of its own.
const ResourceTable* resourceTableOf(HINSTANCE instance);

}  // namespace pf::res
