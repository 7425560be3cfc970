#pragma once
// Showing and changing a system variable at the command line, as typing its
// name or the SETVAR command does.
#include <string>

namespace hxcmd {

bool isSystemVariable(const std::string& name);
// Shows the value; a writable variable is then asked for a new one (Enter
// keeps it). RTNORM, RTCAN or RTERROR (unknown name).
int editSystemVariable(const std::string& name);

}  // namespace hxcmd
