#pragma once
// Reads the bytes of a native drawing file into an empty database.
//
// The whole file is checked first (magic, version, length, checksums, the
// structure of every object record) and the host's own objects are read
// next, so that a damaged file is refused before any object could have been
// seen. Objects of classes registered by modules are read last, when the
// drawing is otherwise complete, so that they may open the entities they
// refer to; objects of classes that are not registered are kept as stored
// records and written back unchanged. When the objects of modules' classes
// wait (deferModuleObjects), so do those of unregistered classes that are
// not the host's: a module that starts meanwhile and registers its class
// gets its objects, the rest are kept as stored records then.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class HxDbDatabase;

namespace hoxa::files {

struct NativeReadOptions {
  // Called once before the first object of a module's class reads its fields.
  std::function<void(HxDbDatabase&)> beforeModuleObjects;
  // Leaves the objects of modules' classes to the report's readModuleObjects.
  bool deferModuleObjects = false;
};

struct NativeClassCount {
  std::string className;
  std::string application;
  size_t objects = 0;
  bool registered = false;
};

struct NativeReadReport {
  unsigned formatVersion = 0;
  std::vector<std::string> warnings;
  std::vector<NativeClassCount> classes;
  // With deferModuleObjects: reads those objects (once) when called; warnings
  // then go to the vector given.
  std::function<void(std::vector<std::string>& warnings)> readModuleObjects;
};

// into must be empty (made with HxDbDatabase(false)). false with a message when
// the bytes are no native drawing, are damaged or come from a newer format;
// into must then be thrown away.
bool decodeNativeDrawing(const uint8_t* data, size_t size, HxDbDatabase& into, const NativeReadOptions& options,
                         NativeReadReport* report, std::string* error);

}  // namespace hoxa::files
