#pragma once
// Dialog windows made from templates, and their controls.
//
// Dialog units are converted with fixed base units that follow the
// platform's 8x13 text cell: one horizontal unit is a quarter of the cell
// width (2 px), one vertical unit an eighth of its height (1.625 px). The
// template's size gives the client area; a dialog is centred over its owner
// (over the screen without one), and its procedure may move it afterwards.
#include <memory>

#include "resources/dialog_registry.h"

namespace pf::dlg {

constexpr double kPixelsPerUnitX = 2.0;
constexpr double kPixelsPerUnitY = 1.625;

int unitsToPixelsX(int units);
int unitsToPixelsY(int units);

// Creates the dialog with its controls and sends WM_INITDIALOG. Null when the
// template is missing or the window cannot be made. The dialog may already
// have ended (or, modeless, be gone) when this returns.
std::shared_ptr<DialogState> createDialog(HINSTANCE instance, UINT templateId, HWND owner, DLGPROC proc,
                                          bool modal, LPARAM initParam);

// What a click on the control does: a check box toggles, then the dialog
// receives WM_COMMAND with the control's id.
void clickControl(HWND control);
// The dialog receives WM_COMMAND for the button with that id, as from a click.
void pressButton(HWND dialog, int id);

// Buttons and check boxes are clicked; they and edit controls take the focus.
bool isClickable(DialogControlKind kind);
bool takesFocus(DialogControlKind kind);

}  // namespace pf::dlg
