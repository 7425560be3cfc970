#pragma once
// What the resource layer knows about open dialogs and their controls, the
// queued scripted answers and the dialog log.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/automation.h"
#include "platform/dialog.h"
#include "platform/resources.h"

namespace pf::dlg {

struct ControlState {
  HWND dialog = nullptr;
  DialogControlKind kind = DialogControlKind::Static;
  int id = 0;
  bool checked = false;
  bool pressed = false;  // the left button went down on it and is not yet up
};

struct DialogState {
  HWND hwnd = nullptr;
  HWND owner = nullptr;
  UINT templateId = 0;
  DLGPROC proc = nullptr;
  bool modal = false;
  // The procedure sees messages only once the dialog and its controls exist;
  // before that the dialog handles everything itself.
  bool procActive = false;
  bool ended = false;
  INT_PTR result = -1;
  std::size_t logIndex = 0;
  std::vector<HWND> controls;  // in template order
};

struct DialogRegistry {
  std::unordered_map<HWND, std::shared_ptr<DialogState>> dialogs;
  std::unordered_map<HWND, ControlState> controls;
  std::deque<DialogAnswer> answers;
  std::function<bool()> waiter;  // the user, when someone answers modal dialogs
  std::vector<DialogRecord> log;
  int unanswered = 0;
};

DialogRegistry& registry();
std::shared_ptr<DialogState> findDialog(HWND dialog);
ControlState* findControl(HWND control);

// Copies the controls' current texts and check states into the dialog's log record.
void recordControls(const DialogState& dialog);
// Ends the dialog's record with its result and final control states.
void closeRecord(DialogState& dialog, INT_PTR result);

}  // namespace pf::dlg
