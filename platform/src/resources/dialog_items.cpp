// Controls of a dialog by id: texts and check boxes.
#include <cstring>

#include "platform/dialog.h"
#include "platform/window.h"
#include "resources/dialog_registry.h"

namespace {

// Finds a dialog's controls by id and reads or changes their texts and check marks. Texts belong
// to the control's window, check marks to its registry state. Each successful change invalidates
// the control and then records the dialog's controls again, so the record is taken after the new
// value is in place; a window without a dialog entry skips that step.
void refreshRecord(HWND dialog) {
  if (auto d = pf::dlg::findDialog(dialog)) pf::dlg::recordControls(*d);
}

pf::dlg::ControlState* checkBox(HWND dialog, int id) {
  pf::dlg::ControlState* state = pf::dlg::findControl(GetDlgItem(dialog, id));
  return state != nullptr && state->kind == DialogControlKind::CheckBox ? state : nullptr;
}

}  // namespace

// Looks at direct children only, topmost first, so of two controls sharing an id the upper one is
// found.
HWND GetDlgItem(HWND dialog, int id) {
  if (!IsWindow(dialog)) return nullptr;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND control) {
  if (!IsWindow(control) || (GetWindowLongPtr(control, GWL_STYLE) & WS_CHILD) == 0) return 0;
  return static_cast<int>(GetWindowLongPtr(control, GWLP_ID));
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr || !SetWindowText(control, text != nullptr ? text : "")) return FALSE;
  InvalidateRect(control, nullptr, TRUE);
  refreshRecord(dialog);
  return TRUE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return 0;
  // Terminated before the lookup, so a missing control leaves an empty string.
  buffer[0] = '\0';
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return 0;
  const int copied = GetWindowText(control, buffer, bufferSize);
  return copied > 0 ? static_cast<UINT>(copied) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  pf::dlg::ControlState* state = checkBox(dialog, id);
  if (state == nullptr) return FALSE;
  // Any value other than BST_CHECKED clears the mark.
  state->checked = check == BST_CHECKED;
  InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
  refreshRecord(dialog);
  return TRUE;
}

// A missing control, or one that is not a check box, reads as unchecked.
UINT IsDlgButtonChecked(HWND dialog, int id) {
  const pf::dlg::ControlState* state = checkBox(dialog, id);
  return state != nullptr && state->checked ? BST_CHECKED : BST_UNCHECKED;
}

UINT DialogTemplateId(HWND dialog) {
  auto d = pf::dlg::findDialog(dialog);
  return d != nullptr ? d->templateId : 0;
}
