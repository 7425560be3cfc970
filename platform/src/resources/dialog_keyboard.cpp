// Keys and mnemonics in dialogs.
#include "resources/dialog_keyboard.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/dialog_registry.h"
#include "resources/dialog_windows.h"

namespace pf::dlg {
namespace {

// Turns keys that reach a dialog or its controls into focus moves and button presses.
// handleDialogKey picks its target by key and by the kind of the focused control and hands it to
// pressButton, clickControl or focusNext, while handleMnemonic compares a typed character with the
// letters marked in the controls' texts. Both look the dialog up in the registry first and return
// false when it is not there or the key is not theirs, so the caller can go on with its default
// handling.
int defaultButtonId(const DialogState& dialog) {
  for (HWND control : dialog.controls) {
    const ControlState* state = findControl(control);
    if (state != nullptr && state->kind == DialogControlKind::DefaultButton) return state->id;
  }
  return IDOK;
}

// The dialog's control that has the focus, or null.
HWND focusedControl(const DialogState& dialog) {
  const HWND focus = GetFocus();
  for (HWND control : dialog.controls) {
    if (control == focus) return control;
  }
  return nullptr;
}

bool isShownAndEnabled(HWND control) { return IsWindowVisible(control) && IsWindowEnabled(control); }

// Collects the controls that can take the focus right now, in template order. With three of them,
// index 2 leads to (2 + 1) % 3 = 0. If the focus is on none of them, next stays 0 and the first
// one gets it.
void focusNext(const DialogState& dialog) {
  std::vector<HWND> order;
  for (HWND control : dialog.controls) {
    const ControlState* state = findControl(control);
    if (state != nullptr && takesFocus(state->kind) && isShownAndEnabled(control)) order.push_back(control);
  }
  if (order.empty()) return;
  const HWND current = focusedControl(dialog);
  std::size_t next = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == current) next = (i + 1) % order.size();
  }
  SetFocus(order[next]);
}

// The character after a single "&" of the text, lower-cased; 0 without one.
char mnemonicOf(const std::string& text) {
  // In "Save && E&xit" the pair is stepped over as a whole, so its second "&" does not mark the
  // blank, and the result is x.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    ++i;  // "&&" is a literal "&"
  }
  return 0;
}

std::string textOf(HWND control) {
  const int length = GetWindowTextLength(control);
  if (length <= 0) return {};
  // One character more than the text for the terminating null; the resize cuts it off again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(std::max(GetWindowText(control, text.data(), length + 1), 0)));
  return text;
}

}  // namespace

bool handleDialogKey(HWND dialog, WPARAM key) {
  const auto state = findDialog(dialog);
  if (state == nullptr) return false;
  const HWND focused = focusedControl(*state);
  const ControlState* focusedState = focused != nullptr ? findControl(focused) : nullptr;
  if (key == VK_RETURN) {
    const bool onPushButton = focusedState != nullptr && focusedState->kind == DialogControlKind::Button;
    pressButton(dialog, onPushButton ? focusedState->id : defaultButtonId(*state));
    return true;
  }
  if (key == VK_ESCAPE) {
    pressButton(dialog, IDCANCEL);
    return true;
  }
  if (key == VK_TAB) {
    focusNext(*state);
    return true;
  }
  if (key == VK_SPACE && focusedState != nullptr && isClickable(focusedState->kind)) {
    clickControl(focused);
    return true;
  }
  return false;
}

bool handleMnemonic(HWND dialog, char c) {
  // This also keeps the 0 that mnemonicOf returns for an unmarked text from ever matching.
  if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  const auto state = findDialog(dialog);
  if (state == nullptr) return false;
  const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (HWND control : state->controls) {
    const ControlState* controlState = findControl(control);
    if (controlState == nullptr || !isClickable(controlState->kind) || !isShownAndEnabled(control)) continue;
    if (mnemonicOf(textOf(control)) != wanted) continue;
    SetFocus(control);
    // The click comes last because its command can end the dialog and destroy the control.
    clickControl(control);
    return true;
  }
  return false;
}

}  // namespace pf::dlg
