// The hoxa program's script reader. It is part of the program, not of a
// library, so its source is compiled into this target.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../hoxa/app/script_reader.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptStep> steps;
  ScriptError error;
  readScript(text, steps, error);
  return 0;
}
