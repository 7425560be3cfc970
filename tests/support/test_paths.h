#pragma once
// Folders the build hands to every test program.
#include <string>

namespace zxtest {
inline std::string dataDir() { return ZX_TEST_DATA_DIR; }
inline std::string sharedDir() { return ZX_SHARED_DIR; }
inline std::string binDir() { return ZX_BIN_DIR; }
// The example language library, which the module does not find by itself.
inline std::string langDir() { return ZX_LANG_DIR; }
inline std::string sourceDir() { return ZX_SOURCE_DIR; }
}  // namespace zxtest
