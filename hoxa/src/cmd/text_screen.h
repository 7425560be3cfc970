#pragma once
// The host's text screen: everything the command line prints, kept as a log
// and handed to the sink the program installs.
#include <string>

namespace hxcmd {

void print(const std::string& text);
void print(const char* text);

}  // namespace hxcmd
