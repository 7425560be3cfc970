// Help requests: there is no help viewer, so each request is recorded.
#include <vector>

#include "platform/automation.h"
#include "platform/help.h"
#include "resources/layer_reset.h"

namespace {

std::vector<HelpRecord>& helpLog() {
  static auto* log = new std::vector<HelpRecord>;
  pf::res::ensureResetHook();
  return *log;
}

}  // namespace

namespace pf::res {
void clearHelpLog() { helpLog().clear(); }
}  // namespace pf::res

BOOL WinHelp(HWND owner, const char* helpFile, UINT command, ULONG_PTR data) {
  HelpRecord record{helpFile != nullptr ? helpFile : "", command, {}, owner};
  if (command == HELP_KEY && data != 0) record.keyword = reinterpret_cast<const char*>(data);
  helpLog().push_back(std::move(record));
  return TRUE;
}

const std::vector<HelpRecord>& pfHelpLog() { return helpLog(); }
