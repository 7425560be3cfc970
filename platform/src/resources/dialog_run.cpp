// Running dialogs: the modal loop with its scripted answers, modeless
// dialogs, and ending both.
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "internal/layers.h"
#include "platform/automation.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/dialog_registry.h"
#include "resources/dialog_windows.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Messages dispatched in a row before the loop counts as idle all the same,
// so a window that keeps itself busy for ever cannot keep a dialog open.
constexpr int kMaxMessagesInARow = 100000;
// With the real clock an unanswered dialog waits for pending timers (a timer
// of its own may end it), but not longer than this.
constexpr milliseconds kRealClockPatience{15000};
constexpr milliseconds kLongestNap{20};

void applyAnswer(pf::dlg::DialogState& dialog, const DialogAnswer& answer) {
  for (const auto& [id, checked] : answer.checks) CheckDlgButton(dialog.hwnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
  for (const auto& [id, text] : answer.texts) SetDlgItemText(dialog.hwnd, id, text.c_str());
  HWND button = GetDlgItem(dialog.hwnd, answer.pressButton);
  SendMessage(dialog.hwnd, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(answer.pressButton)),
              reinterpret_cast<LPARAM>(button));
}

// The first queued answer meant for this dialog (or for any), applied.
bool answerNext(pf::dlg::DialogState& dialog) {
  auto& answers = pf::dlg::registry().answers;
  const auto it = std::find_if(answers.begin(), answers.end(), [&](const DialogAnswer& a) {
    return a.templateId == 0 || a.templateId == dialog.templateId;
  });
  if (it == answers.end()) return false;
  const DialogAnswer answer = *it;
  answers.erase(it);
  applyAnswer(dialog, answer);
  return true;
}

// Whether waiting (with the real clock) may still let something happen.
bool worthWaiting(steady_clock::time_point idleSince) {
  if (pfVirtualClockInUse()) return false;  // nothing falls due until someone advances the clock
  const long long nextTimer = pf::millisecondsToNextTimer();
  if (nextTimer < 0 || steady_clock::now() - idleSince >= kRealClockPatience) return false;
  std::this_thread::sleep_for(std::min(milliseconds(nextTimer), kLongestNap));
  return true;
}

void runModalLoop(pf::dlg::DialogState& dialog) {
  int inARow = 0;
  bool waiting = false;
  steady_clock::time_point idleSince{};
  while (!dialog.ended && IsWindow(dialog.hwnd)) {
    MSG msg{};
    if (inARow < kMaxMessagesInARow && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The quit is meant for the application's own loop.
        PostQuitMessage(static_cast<int>(msg.wParam));
        EndDialog(dialog.hwnd, IDCANCEL);
        break;
      }
      ++inARow;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      continue;
    }
    inARow = 0;
    if (answerNext(dialog)) {
      waiting = false;
      continue;
    }
    if (const std::function<bool()> waiter = pf::dlg::registry().waiter) {
      // The user answers: what they did is in the queue now, or a timer is due.
      if (waiter()) continue;
    } else {
      if (!waiting) {
        waiting = true;
        idleSince = steady_clock::now();
      }
      if (worthWaiting(idleSince)) continue;
    }
    ++pf::dlg::registry().unanswered;
    EndDialog(dialog.hwnd, IDCANCEL);
  }
}

}  // namespace

INT_PTR DialogBoxParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC proc, LPARAM initParam) {
  const auto dialog = pf::dlg::createDialog(instance, templateId, parent, proc, true, initParam);
  if (dialog == nullptr) return -1;
  const HWND owner = dialog->owner;
  const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  runModalLoop(*dialog);
  // The owner comes back before the dialog goes, so it can take the activation.
  if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dialog->hwnd)) DestroyWindow(dialog->hwnd);
  return dialog->result;
}

HWND CreateDialogParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC proc, LPARAM initParam) {
  const auto dialog = pf::dlg::createDialog(instance, templateId, parent, proc, false, initParam);
  if (dialog == nullptr || !IsWindow(dialog->hwnd)) return nullptr;
  return dialog->hwnd;
}

void pfSetModalDialogWaiter(std::function<bool()> waiter) { pf::dlg::registry().waiter = std::move(waiter); }

BOOL EndDialog(HWND dialog, INT_PTR result) {
  const auto state = pf::dlg::findDialog(dialog);
  if (state == nullptr) return FALSE;
  state->ended = true;
  state->result = result;
  pf::dlg::closeRecord(*state, result);
  if (!state->modal) DestroyWindow(dialog);
  return TRUE;
}
