#pragma once
// Drawing dialogs and their controls with GDI: plain faces, frames, texts in
// the platform's text cell, check box squares.
#include "platform/types.h"
#include "resources/dialog_registry.h"

namespace pf::dlg {

void paintDialogFace(HWND dialog, HDC hdc);
void paintControl(HWND control, const ControlState& state, HDC hdc);

}  // namespace pf::dlg
