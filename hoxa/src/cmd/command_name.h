#pragma once
// The prefixes of a typed command name: "'" (or "''") runs it transparently
// inside the command that is active, "_" asks for the global (untranslated)
// name and "." for the host's built-in meaning. They combine: "''._zoom".
#include <string>

namespace hxcmd {

struct CommandName {
  std::string name;  // without prefixes, as typed
  bool transparent = false;
  bool global = false;
  bool builtIn = false;
};

CommandName parseCommandName(const std::string& typed);

}  // namespace hxcmd
