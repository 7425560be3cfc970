// Message boxes: recorded and answered from the scripted answers, else with
// the first button of their type.
#include <deque>
#include <vector>

#include "platform/automation.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "resources/layer_reset.h"

namespace {

constexpr UINT kButtonsMask = 0x0000000F;
constexpr UINT kAbortRetryIgnore = 0x00000002;
constexpr UINT kRetryCancel = 0x00000005;

struct MessageBoxState {
  std::deque<int> answers;
  std::vector<MessageBoxRecord> log;
};

MessageBoxState& state() {
  static MessageBoxState* instance = new MessageBoxState;
  pf::res::ensureResetHook();
  return *instance;
}

int firstButton(UINT type) {
  switch (type & kButtonsMask) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    case kAbortRetryIgnore:
      return IDABORT;
    case kRetryCancel:
      return IDRETRY;
    default:
      return IDOK;
  }
}

}  // namespace

namespace pf::res {
void clearMessageBoxState() {
  state().answers.clear();
  state().log.clear();
}
}  // namespace pf::res

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  MessageBoxState& s = state();
  int answer = firstButton(type);
  if (!s.answers.empty()) {
    answer = s.answers.front();
    s.answers.pop_front();
  }
  // The platform titles a box without a caption "Error".
  s.log.push_back({caption != nullptr ? caption : "Error", text != nullptr ? text : "", type, owner, answer});
  return answer;
}

void pfQueueMessageBoxAnswer(int answer) { state().answers.push_back(answer); }

const std::vector<MessageBoxRecord>& pfMessageBoxLog() { return state().log; }
