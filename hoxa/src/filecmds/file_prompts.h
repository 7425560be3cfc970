#pragma once
// The questions the file commands ask on the command line.
#include <string>

namespace hoxa::filecmds {

// A file name, typed up to Enter (spaces allowed, surrounding quotes taken
// off); Enter alone gives fallback. RTNORM, RTNONE (Enter without a
// fallback) or RTCAN.
int askFileName(const char* prompt, const std::string& fallback, std::string& name);
// Yes or No, No when Enter is given. RTNORM or RTCAN.
int askYesNo(const char* prompt, bool& yes);

// The file a typed drawing name means: as typed, or with the native or the
// DXF extension, here or on the host's search path. Empty when none exists.
std::string findDrawingFile(const std::string& typed);
bool hasExtension(const std::string& path);
bool isNativeDrawingName(const std::string& path);
// The name without folder and extension.
std::string baseName(const std::string& path);

}  // namespace hoxa::filecmds
