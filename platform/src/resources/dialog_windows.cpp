// Dialog and control windows: their classes, procedures and creation from
// templates.
#include "resources/dialog_windows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "resources/dialog_keyboard.h"
#include "resources/dialog_painting.h"

namespace pf::dlg {
namespace {

// Builds a dialog and its controls from a template and turns their window messages into painting,
// key handling and WM_COMMAND. createDialog binds the window to its state during WM_NCCREATE,
// registers the controls and only then lets the dialog procedure in, starting with WM_INITDIALOG.
// From then on dialogWindowProc offers messages to that procedure first and handles what it
// declines. The controls share one window procedure, which passes keys on to the dialog and sends
// clicks through clickControl. A command may destroy the dialog, so handles and control records
// must not be relied on after one.
constexpr const char* kDialogClass = "PfDialog";
constexpr const char* kButtonClass = "Button";
constexpr const char* kStaticClass = "Static";
constexpr const char* kEditClass = "Edit";
// Far more controls than any dialog needs; a larger count is a broken template.
constexpr int kMaxControls = 512;
constexpr WPARAM kNotifyClicked = 0;
constexpr char kBackspace = '\b';

// The dialog being created: its procedure binds the window to it on WM_NCCREATE.
std::shared_ptr<DialogState> dialogBeingCreated;

// Packs the id into the low word and the notification code into the high word. The cast to WORD
// keeps a negative id out of the high word: -1 becomes 0xFFFF.
LRESULT sendCommand(HWND dialog, int id, HWND control) {
  const WPARAM wParam = static_cast<WPARAM>(static_cast<WORD>(id)) | (kNotifyClicked << 16);
  return SendMessage(dialog, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(control));
}

LRESULT defaultDialogHandling(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // Closing is only a Cancel command; the window stays until the dialog procedure acts on it.
      sendCommand(hwnd, IDCANCEL, GetDlgItem(hwnd, IDCANCEL));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the face is painted whole on WM_PAINT
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC hdc = BeginPaint(hwnd, &ps);
      if (hdc != nullptr) paintDialogFace(hwnd, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_KEYDOWN:
      // Keys the dialog has no use for go on to DefWindowProc.
      if (handleDialogKey(hwnd, wParam)) return 0;
      break;
    case WM_CHAR:
      if (handleMnemonic(hwnd, static_cast<char>(wParam))) return 0;
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT dialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE && dialogBeingCreated != nullptr) {
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // Only the window created with this very state is bound to it; any other window of the class
    // created meanwhile is left alone.
    if (create != nullptr && create->lpCreateParams == dialogBeingCreated.get()) {
      dialogBeingCreated->hwnd = hwnd;
      registry().dialogs[hwnd] = dialogBeingCreated;
    }
  }
  // Held for the whole call: the procedure may end (and destroy) the dialog.
  const std::shared_ptr<DialogState> dialog = findDialog(hwnd);
  // Last chance to read the texts: the parent gets WM_DESTROY while its child windows still exist.
  if (message == WM_DESTROY && dialog != nullptr) recordControls(*dialog);
  if (dialog != nullptr && dialog->procActive && dialog->proc != nullptr) {
    const INT_PTR handled = dialog->proc(hwnd, message, wParam, lParam);
    // Nonzero means handled and is passed back as the message's result; with 0 the default
    // handling follows.
    if (handled != FALSE) return handled;
  }
  // The procedure may have destroyed the window and still returned 0.
  if (!IsWindow(hwnd)) return 0;
  return defaultDialogHandling(hwnd, message, wParam, lParam);
}

// Edits only at the end of the text: backspace takes off the last character and a printable one is
// appended. Other control characters, such as Tab or Enter, return before the text is set and
// redrawn.
void typeIntoEdit(HWND control, char c) {
  const int length = GetWindowTextLength(control);
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  text.resize(static_cast<std::size_t>(std::max(GetWindowText(control, text.data(), static_cast<int>(text.size())), 0)));
  if (c == kBackspace) {
    if (!text.empty()) text.pop_back();
  } else if (static_cast<unsigned char>(c) >= 0x20) {
    text.push_back(c);
  } else {
    return;
  }
  SetWindowText(control, text.c_str());
  InvalidateRect(control, nullptr, TRUE);
}

LRESULT controlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A control is registered only after CreateWindowEx returns, so the messages sent during its
  // creation find no record and get the default handling.
  ControlState* state = findControl(hwnd);
  if (state == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC hdc = BeginPaint(hwnd, &ps);
      if (hdc != nullptr) paintControl(hwnd, *state, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (!isClickable(state->kind)) break;
      state->pressed = true;
      // With the capture, the button's release arrives here even when the pointer has left the
      // control.
      SetCapture(hwnd);
      SetFocus(hwnd);
      return 0;
    case WM_LBUTTONUP: {
      // A release without a press that began on this control is not a click.
      if (!state->pressed) break;
      // The press is cleared and the capture released before the click, as its command may destroy
      // this control and its record. The coordinates tested below are signed and the far edges
      // exclusive: in a control 50 wide, x = 49 is a click, while 50 and -1 are not.
      state->pressed = false;
      ReleaseCapture();
      RECT client{};
      GetClientRect(hwnd, &client);
      // Released outside the control: the press is abandoned, as on the platform.
      if (GET_X_LPARAM(lParam) >= 0 && GET_Y_LPARAM(lParam) >= 0 && GET_X_LPARAM(lParam) < client.right &&
          GET_Y_LPARAM(lParam) < client.bottom)
        clickControl(hwnd);
      return 0;
    }
    case WM_CHAR:
      // An edit control keeps its characters for itself; on other controls they are tried as
      // mnemonics.
      if (state->kind == DialogControlKind::Edit) {
        typeIntoEdit(hwnd, static_cast<char>(wParam));
        return 0;
      }
      if (handleMnemonic(state->dialog, static_cast<char>(wParam))) return 0;
      break;
    case WM_KEYDOWN:
      // Edit controls come this way too, so Enter, Escape and Tab work from them. Space is refused
      // there, since an edit is not clickable.
      if (handleDialogKey(state->dialog, wParam)) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The focus shows as a dotted frame round the control's text.
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Classes go with pfResetForTests, so they are checked before every use.
void ensureClass(const char* name, WNDPROC proc, HBRUSH background) {
  WNDCLASS existing{};
  // The procedure is compared as well as the name, so a class of the same name with another
  // procedure does not pass for ours.
  if (GetClassInfo(nullptr, name, &existing) && existing.lpfnWndProc == proc) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

void ensureClasses() {
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  ensureClass(kDialogClass, dialogWindowProc, face);
  ensureClass(kButtonClass, controlWindowProc, face);
  ensureClass(kStaticClass, controlWindowProc, face);
  ensureClass(kEditClass, controlWindowProc, GetSysColorBrush(COLOR_WINDOW));
}

const char* classFor(DialogControlKind kind) {
  switch (kind) {
    case DialogControlKind::Static:
      return kStaticClass;
    case DialogControlKind::Edit:
      return kEditClass;
    default:
      // Check boxes and group boxes are of the Button class too; the kind in ControlState tells
      // them apart.
      return kButtonClass;
  }
}

// The owner of a dialog is a top-level window: a child given as parent
// stands for the top-level window it lies in.
HWND topLevelOwner(HWND parent) {
  HWND owner = parent;
  // Climbs until it meets a window without WS_CHILD. A null or dead handle ends the climb, and the
  // dialog then has no owner.
  while (owner != nullptr && IsWindow(owner) && (GetWindowLongPtr(owner, GWL_STYLE) & WS_CHILD) != 0)
    owner = GetParent(owner);
  return owner != nullptr && IsWindow(owner) ? owner : nullptr;
}

// Sizes the window so that its client area is clientWidth x clientHeight and
// centres it over the owner's window (or the screen).
void placeCentred(HWND dialog, HWND owner, int clientWidth, int clientHeight) {
  RECT window{};
  RECT client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  // Window size less client size is what the borders and caption take. If a window 200 wide has a
  // client area of 194, a client width of 200 needs 206.
  const int width = clientWidth + (window.right - window.left) - client.right;
  const int height = clientHeight + (window.bottom - window.top) - client.bottom;
  RECT area{0, 0, pfScreenWidth(), pfScreenHeight()};
  if (owner != nullptr) GetWindowRect(owner, &area);
  // In an area 800 wide starting at 0, a window of 206 goes to (800 - 206) / 2 = 297. One wider
  // than the area comes out negative and is moved to 0 below, so its left and top edges stay on
  // the screen.
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  x = std::max(x, 0);
  y = std::max(y, 0);
  SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// Goes by kind alone, without the visibility test that the Tab order makes, because it runs before
// the dialog is shown.
HWND firstFocusableControl(const DialogState& dialog) {
  for (HWND control : dialog.controls) {
    const ControlState* state = findControl(control);
    if (state != nullptr && takesFocus(state->kind)) return control;
  }
  return nullptr;
}

}  // namespace

bool isClickable(DialogControlKind kind) {
  return kind == DialogControlKind::Button || kind == DialogControlKind::DefaultButton ||
         kind == DialogControlKind::CheckBox;
}

bool takesFocus(DialogControlKind kind) { return isClickable(kind) || kind == DialogControlKind::Edit; }

// Sends the command even when no control has the id, with a null handle then, so Escape also works
// in a dialog without a Cancel button. Unlike clickControl it changes no check state.
void pressButton(HWND dialog, int id) { sendCommand(dialog, id, GetDlgItem(dialog, id)); }

// Rounds to the nearest pixel, halves away from zero: 4.5 becomes 5.
int unitsToPixelsX(int units) { return static_cast<int>(std::lround(units * kPixelsPerUnitX)); }
int unitsToPixelsY(int units) { return static_cast<int>(std::lround(units * kPixelsPerUnitY)); }

// Returns null when the template or the window cannot be had. A state that is returned may already
// be ended, or its window gone, if the procedure did that during WM_INITDIALOG; callers have to
// check.
std::shared_ptr<DialogState> createDialog(HINSTANCE instance, UINT templateId, HWND owner, DLGPROC proc,
                                          bool modal, LPARAM initParam) {
  const DialogTemplate* tpl = FindDialogTemplate(instance, templateId);
  if (tpl == nullptr || tpl->controlCount > kMaxControls) return nullptr;
  ensureClasses();
  owner = topLevelOwner(owner);

  auto& reg = registry();
  auto dialog = std::make_shared<DialogState>();
  dialog->owner = owner;
  dialog->templateId = templateId;
  dialog->proc = proc;
  dialog->modal = modal;
  const std::string caption = tpl->caption != nullptr ? tpl->caption : "";
  // The entry exists before the window does, so that logIndex is valid for whatever message comes
  // first. It is taken back if the creation fails.
  reg.log.push_back({templateId, caption, modal, -1, {}, {}});
  dialog->logIndex = reg.log.size() - 1;

  const int clientWidth = std::max(unitsToPixelsX(tpl->cx), 1);
  const int clientHeight = std::max(unitsToPixelsY(tpl->cy), 1);
  // Set only for the length of the CreateWindowEx call, during which WM_NCCREATE arrives.
  dialogBeingCreated = dialog;
  HWND hwnd = CreateWindowEx(0, kDialogClass, caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                             0, 0, clientWidth, clientHeight, owner, nullptr, instance, dialog.get());
  dialogBeingCreated.reset();
  // The state's handle is still null if the binding did not take place; such a window could not
  // find its dialog and is given up.
  if (hwnd == nullptr || dialog->hwnd != hwnd) {
    if (hwnd != nullptr) DestroyWindow(hwnd);
    reg.log.pop_back();
    return nullptr;
  }
  // Needs the finished window, since the size of its borders is read from it.
  placeCentred(hwnd, owner, clientWidth, clientHeight);

  for (int i = 0; i < tpl->controlCount; ++i) {
    const DialogControlTemplate& c = tpl->controls[i];
    // A group box only frames the controls in it: the dialog's face shows
    // through it and the controls it holds are not painted over.
    const DWORD exStyle = c.kind == DialogControlKind::GroupBox ? WS_EX_TRANSPARENT : 0;
    HWND control = CreateWindowEx(exStyle, classFor(c.kind), c.text != nullptr ? c.text : "", WS_CHILD | WS_VISIBLE,
                                  unitsToPixelsX(c.x), unitsToPixelsY(c.y), std::max(unitsToPixelsX(c.cx), 1),
                                  std::max(unitsToPixelsY(c.cy), 1), hwnd,
                                  reinterpret_cast<HMENU>(static_cast<std::intptr_t>(c.id)), instance, nullptr);
    // A control that cannot be created is skipped and the dialog opens without it.
    if (control == nullptr) continue;
    SetWindowLongPtr(control, GWLP_ID, c.id);
    reg.controls[control] = ControlState{hwnd, c.kind, c.id, false, false};
    dialog->controls.push_back(control);
  }
  // The log shows the template's texts even before the procedure has run.
  recordControls(*dialog);

  // Must come before WM_INITDIALOG, or the procedure would miss it. Messages caused by the
  // creation above have not reached it.
  dialog->procActive = true;
  HWND firstControl = firstFocusableControl(*dialog);
  const LRESULT focusDefault =
      SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstControl), initParam);
  // A modeless dialog that ends itself during WM_INITDIALOG is destroyed at once.
  if (!IsWindow(hwnd)) return dialog;
  // A modal dialog ended this early still has its window but is never shown; its caller destroys
  // it.
  if (!dialog->ended) {
    ShowWindow(hwnd, SW_SHOW);
    // A procedure that returns 0 has placed the focus itself, and it stays there.
    if (focusDefault != FALSE && firstControl != nullptr) SetFocus(firstControl);
  }
  return dialog;
}

void clickControl(HWND control) {
  ControlState* state = findControl(control);
  if (state == nullptr) return;
  if (state->kind == DialogControlKind::CheckBox) {
    // Toggled before the command goes out, so the procedure reads the new state when it asks.
    state->checked = !state->checked;
    InvalidateRect(control, nullptr, TRUE);
  }
  const HWND dialog = state->dialog;
  const int id = state->id;
  if (auto d = findDialog(dialog)) recordControls(*d);
  // Comes last: the procedure may end the dialog here, which erases the record that state points
  // to.
  sendCommand(dialog, id, control);
}

}  // namespace pf::dlg
