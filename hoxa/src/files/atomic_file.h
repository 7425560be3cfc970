#pragma once
// Writing a whole file so that it is either replaced completely or not at
// all: the bytes go to a temporary file in the same folder, are flushed to
// the disk and then renamed over the old file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hoxa::files {

// false with a message when the file could not be written; the old file is
// then unchanged and the temporary file removed.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

// For tests: called after each chunk written to the temporary file, with the
// bytes written so far and the total; answering false fails the write there.
using WriteProgressHook = std::function<bool(size_t written, size_t total)>;
void setWriteProgressHook(WriteProgressHook hook);

// The whole file into memory, refusing files larger than maxBytes.
bool readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, std::string* error);

}  // namespace hoxa::files
