// The table of the host's built-in commands, filled by each area of the host.
#include <map>
#include <string>
#include <vector>

#include "cmd/answer_parsing.h"
#include "hoxa/commandline.h"

namespace {

// The table is created on first use, so an area may register its commands even while other static
// objects are still being built.
std::map<std::string, HxHostCommand>& commands() {
  static std::map<std::string, HxHostCommand> table;  // by upper-case name
  return table;
}

}  // namespace

void hxcmdRegisterHostCommands(const HxHostCommand* table, size_t count) {
  if (table == nullptr) return;
  for (size_t i = 0; i < count; ++i) {
    if (table[i].globalName == nullptr || table[i].handler == nullptr || *table[i].globalName == '\0') {
      continue;
    }
    // Upper-casing here and in the lookup makes names case-blind; registering a name twice keeps
    // the later entry.
    commands()[hxcmd::upperCase(table[i].globalName)] = table[i];
  }
}

// The result points into the map and stays valid while other names are added.
const HxHostCommand* hxcmdFindHostCommand(const char* name) {
  if (name == nullptr) return nullptr;
  auto found = commands().find(hxcmd::upperCase(name));
  return found == commands().end() ? nullptr : &found->second;
}

std::vector<std::string> hxcmdHostCommandNames() {
  std::vector<std::string> names;
  for (const auto& entry : commands()) names.push_back(entry.first);
  return names;
}
