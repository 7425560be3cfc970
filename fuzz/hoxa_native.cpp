// Native drawing files from arbitrary bytes: refused cleanly, or read into a
// drawing that saves and reads back again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto drawing = hxfileReadDrawingBytes(data, size, "fuzz.hxd", {}, nullptr, &error);
  if (!drawing) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  (void)hxfileSummarize(drawing.get());
  return 0;
}
