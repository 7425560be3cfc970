#pragma once
// Dialogs from templates: modal (with their own message loop) and modeless.
//
// Dialog units follow the platform's 8x13 text cell: a horizontal unit is
// 2 pixels (a quarter of the cell width), a vertical unit 1.625 pixels (an
// eighth of its height). The template's size is the client area's; the
// dialog is centred over its owner (the screen without one) and its
// procedure may move it on WM_INITDIALOG. A procedure returning FALSE leaves
// the message to the dialog's default handling (WM_CLOSE becomes IDCANCEL,
// Enter presses the default button, Escape IDCANCEL); unhandled commands do
// not end a dialog.
#include "platform/types.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

// Runs the dialog until EndDialog; returns EndDialog's result, -1 when the
// template is missing. WM_INITDIALOG carries initParam. The owner is disabled
// meanwhile. When the loop finds nothing to do it applies the next scripted
// answer (platform/automation.h); with none left it ends the dialog with
// IDCANCEL, unless (real clock only) timers are pending, which it waits for
// up to 15 seconds.
INT_PTR DialogBoxParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC proc, LPARAM initParam);
// Creates the dialog and returns at once; EndDialog destroys it. Null when
// the template is missing or the dialog ended while it opened.
HWND CreateDialogParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC proc, LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// The template id a dialog window was made from (0 for other windows).
UINT DialogTemplateId(HWND dialog);
