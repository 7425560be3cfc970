/*
 * Strips at most two apostrophes, then any mix of "_" and "."; a name made only of prefixes comes
 * back empty with its flags set.
 */
#include "cmd/command_name.h"

namespace hxcmd {

CommandName parseCommandName(const std::string& typed) {
  CommandName parsed;
  std::size_t at = 0;
  while (at < typed.size() && at < 2 && typed[at] == '\'') {
    parsed.transparent = true;
    ++at;
  }
  while (at < typed.size() && (typed[at] == '_' || typed[at] == '.')) {
    (typed[at] == '_' ? parsed.global : parsed.builtIn) = true;
    ++at;
  }
  parsed.name = typed.substr(at);
  return parsed;
}

}  // namespace hxcmd
