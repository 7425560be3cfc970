// Records of open dialogs and controls, scripted answers and the dialog log.
#include "resources/dialog_registry.h"

#include <algorithm>

#include "internal/layers.h"
#include "platform/window.h"
#include "resources/layer_reset.h"

namespace pf::dlg {

// Keeps the one registry that the dialog code shares: open dialogs and controls by window handle,
// queued answers and the log. The registry is created on first use and never deleted, so
// references into it outlive static destruction. A dialog refers to its log entry by index, and
// recordControls refreshes that entry while the controls live. The entry gets its result from
// closeRecord, either when the dialog is ended or, failing that, when dialogWindowDestroyed finds
// it still open.
DialogRegistry& registry() {
  static DialogRegistry* instance = new DialogRegistry;
  pf::res::ensureResetHook();
  return *instance;
}

// Callers get a share in the state, so it stays usable after the dialog has left the map.
std::shared_ptr<DialogState> findDialog(HWND dialog) {
  auto& dialogs = registry().dialogs;
  auto it = dialogs.find(dialog);
  return it == dialogs.end() ? nullptr : it->second;
}

// The pointer goes straight into the map: it survives the adding of other controls but not the
// erasing of this one.
ControlState* findControl(HWND control) {
  auto& controls = registry().controls;
  auto it = controls.find(control);
  return it == controls.end() ? nullptr : &it->second;
}

void recordControls(const DialogState& dialog) {
  auto& log = registry().log;
  // The log can be emptied while a dialog is still running, which leaves its index without an
  // entry.
  if (dialog.logIndex >= log.size()) return;
  // Once controls start going away the record keeps what it last saw.
  const bool allLive = std::all_of(dialog.controls.begin(), dialog.controls.end(),
                                   [](HWND c) { return IsWindow(c) && findControl(c) != nullptr; });
  if (!allLive) return;
  std::vector<std::pair<int, std::string>> texts;
  std::vector<std::pair<int, bool>> checks;
  for (HWND control : dialog.controls) {
    // Not null, as the check above found a record for every control.
    const ControlState* state = findControl(control);
    const int length = GetWindowTextLength(control);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int copied = GetWindowText(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    texts.emplace_back(state->id, std::move(text));
    if (state->kind == DialogControlKind::CheckBox) checks.emplace_back(state->id, state->checked);
  }
  DialogRecord& record = log[dialog.logIndex];
  record.texts = std::move(texts);
  record.checks = std::move(checks);
}

void closeRecord(DialogState& dialog, INT_PTR result) {
  // If the controls are already gone this changes nothing, and the result is still written below.
  recordControls(dialog);
  auto& log = registry().log;
  if (dialog.logIndex < log.size()) log[dialog.logIndex].result = result;
}

}  // namespace pf::dlg

namespace pf::res {

void clearDialogState() {
  auto& reg = pf::dlg::registry();
  // A dialog loop still running on the way out of a test stops at its next turn.
  for (auto& [hwnd, dialog] : reg.dialogs) {
    dialog->ended = true;
    // Still -1 means that no result was set; one already given is kept.
    if (dialog->result == -1) dialog->result = IDCANCEL;
  }
  reg.dialogs.clear();
  reg.controls.clear();
  reg.answers.clear();
  reg.waiter = nullptr;
  reg.log.clear();
  reg.unanswered = 0;
}

}  // namespace pf::res

namespace pf {

void dialogWindowDestroyed(HWND hwnd) {
  auto& reg = pf::dlg::registry();
  reg.controls.erase(hwnd);
  auto it = reg.dialogs.find(hwnd);
  if (it == reg.dialogs.end()) return;
  // Keeps the state alive past the erase, which may drop the map's last share in it.
  std::shared_ptr<pf::dlg::DialogState> dialog = it->second;
  reg.dialogs.erase(it);
  // Destroyed without EndDialog: it counts as cancelled.
  if (!dialog->ended) {
    dialog->ended = true;
    dialog->result = IDCANCEL;
    pf::dlg::closeRecord(*dialog, IDCANCEL);
  }
}

}  // namespace pf

void pfQueueDialogAnswer(const DialogAnswer& answer) { pf::dlg::registry().answers.push_back(answer); }

int pfUnansweredDialogCount() { return pf::dlg::registry().unanswered; }

const std::vector<DialogRecord>& pfDialogLog() {
  auto& reg = pf::dlg::registry();
  for (auto& [hwnd, dialog] : reg.dialogs) {
    // Open dialogs are brought up to date before the log is handed out; ended ones keep their
    // final record.
    if (!dialog->ended) pf::dlg::recordControls(*dialog);
  }
  return reg.log;
}
