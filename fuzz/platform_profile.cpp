// Feeds arbitrary bytes to the profile file reader and writer. Reading must
// always give a terminated value within the buffer; writing a key must leave
// it readable with the value written, and other sections as they were.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/profile.h"

namespace {

const std::string& scratchFile() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("fuzz_platform_profile_" + std::to_string(getpid()) + ".ini")).string();
  return path;
}

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "profile invariant broken: %s\n", what);
    std::abort();
  }
}

std::string read(const char* section, const char* key, DWORD size) {
  char buffer[96];
  std::memset(buffer, '#', sizeof buffer);
  const DWORD copied = GetPrivateProfileString(section, key, "fallback", buffer, size, scratchFile().c_str());
  require(copied < size, "value longer than the buffer");
  require(buffer[copied] == '\0' && std::strlen(buffer) == copied, "value not terminated where reported");
  require(size >= sizeof buffer || buffer[size] == '#', "wrote past the buffer");
  return buffer;
}

// A section or key name taken from the input, so lookups also hit names the
// input itself defines.
std::string nameFrom(const std::uint8_t* data, std::size_t size, std::size_t offset) {
  std::string name;
  for (std::size_t i = offset; i < size && name.size() < 8; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0' || c == '\n') break;
    name.push_back(c);
  }
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = scratchFile();
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
  }

  const std::string section = nameFrom(data, size, 1);
  const std::string key = nameFrom(data, size, 10);
  read(section.c_str(), key.c_str(), 96);
  read(section.c_str(), key.c_str(), 3);
  const std::string before = read("A", "k", 96);

  if (WritePrivateProfileString("Fuzz Section", "fuzz key", "value 1", path.c_str())) {
    require(read("fuzz section", "FUZZ KEY", 96) == "value 1", "written value does not read back");
    require(read("A", "k", 96) == before, "writing one section changed another");
    require(WritePrivateProfileString("Fuzz Section", "fuzz key", nullptr, path.c_str()), "removal failed");
    require(read("Fuzz Section", "fuzz key", 96) == "fallback", "removed key still there");
  }
  std::remove(path.c_str());
  return 0;
}
