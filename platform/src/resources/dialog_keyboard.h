#pragma once
// The keyboard in dialogs: Enter, Escape, Tab and Space, and the mnemonics
// of the controls' texts.
#include "platform/types.h"

namespace pf::dlg {

// A WM_KEYDOWN that reached the dialog or one of its controls. Enter presses
// the push button that has the focus, else the default button; Escape
// presses Cancel; Tab moves the focus to the next control that takes it
// (round to the first); Space clicks the button or check box that has the
// focus. False for other keys.
bool handleDialogKey(HWND dialog, WPARAM key);

// A character typed into the dialog outside an edit control: the button or
// check box whose text marks it ("&Help" for h or H) takes the focus and is
// clicked. False when no control has it.
bool handleMnemonic(HWND dialog, char c);

}  // namespace pf::dlg
