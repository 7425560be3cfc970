#pragma once
// Writing a small file so that it is either replaced whole or left as it was.
#include <string>
#include <string_view>

namespace zentrix {

// Writes the content to a temporary file in the same folder, flushes it to
// the disk and renames it over the path. False, with the old file untouched
// and no temporary file left behind, when any step fails.
bool replaceFileContent(const std::string& path, std::string_view content);

}  // namespace zentrix
