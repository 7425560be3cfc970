#pragma once
// What a test, a script or the interactive front end uses to drive the
// platform: the clock, the message pump, input as a user would give it, and
// answers to dialogs and message boxes; plus the records of what was shown.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

// --- clock -----------------------------------------------------------------
// With the virtual clock, time stands still until pfAdvanceClock moves it;
// every timer falling due on the way fires, in order of due time, each
// through WM_TIMER dispatched at its due time. The real clock is the default.
void pfUseVirtualClock(bool useVirtual);
bool pfVirtualClockInUse();
void pfAdvanceClock(std::uint32_t milliseconds);
// Milliseconds until the earliest timer falls due on the clock in use: 0 when
// one is due now, -1 when no timer is set. An interactive front end waits this
// long for user input before it pumps again.
long long pfMillisecondsToNextTimer();

// --- message pump ----------------------------------------------------------
// Dispatches queued messages, pending paints and due timers until nothing is
// left to do now. Returns the number of messages dispatched.
int pfPumpMessages();

// --- input -----------------------------------------------------------------
// Screen coordinates. Mouse input goes to the window under the pointer (or the
// capture window); a disabled window passes it to its parent. Each move also
// sends WM_SETCURSOR. Characters go to the focus window as WM_CHAR, keys as
// WM_KEYDOWN/WM_KEYUP. All are posted, as the platform's input would be.
void pfInjectMouseMove(int x, int y);
void pfInjectMouseButton(bool leftButton, bool down, int x, int y);
void pfInjectChar(char c);
void pfInjectKey(UINT virtualKey);
// A key that types c, as a keyboard gives it: WM_KEYDOWN with the key's
// virtual key, WM_CHAR, WM_KEYUP. Characters without a key of their own here
// (punctuation, Delete) come as WM_CHAR alone.
void pfInjectKeystroke(char c);

// --- dialogs and message boxes ----------------------------------------------
// A scripted answer for the next dialog made from `templateId` (0: any): set
// check boxes and texts, then press a button (send WM_COMMAND with its id).
struct DialogAnswer {
  UINT templateId = 0;
  std::vector<std::pair<int, bool>> checks;
  std::vector<std::pair<int, std::string>> texts;
  int pressButton = 1;
};
void pfQueueDialogAnswer(const DialogAnswer& answer);
// A modal dialog with no answer queued and nothing else to do ends with
// IDCANCEL rather than waiting for ever; this counts those.
int pfUnansweredDialogCount();
// Someone to answer modal dialogs, for an interactive front end: a modal
// dialog that has nothing to do and no queued answer left calls the waiter
// instead of ending. The waiter waits for the user (or the next timer) and
// posts what the user did, answering false once no one will answer any more
// (the dialog then ends with IDCANCEL). An empty function removes it.
void pfSetModalDialogWaiter(std::function<bool()> waiter);

struct DialogRecord {
  UINT templateId;
  std::string caption;
  bool modal;
  INT_PTR result;  // -1 while open
  // Control texts and check states when it closed (or now, while open).
  std::vector<std::pair<int, std::string>> texts;
  std::vector<std::pair<int, bool>> checks;
};
const std::vector<DialogRecord>& pfDialogLog();

// Message boxes take the queued answers in order, or their first button.
void pfQueueMessageBoxAnswer(int answer);
struct MessageBoxRecord {
  std::string caption;
  std::string text;
  UINT type;
  HWND owner;
  int answer;
};
const std::vector<MessageBoxRecord>& pfMessageBoxLog();

struct HelpRecord {
  std::string file;
  UINT command;
  std::string keyword;  // for HELP_KEY
  HWND owner;
};
const std::vector<HelpRecord>& pfHelpLog();

// Sets a system colour (and its brush), as a user changing the desktop scheme.
void pfSetSysColor(int index, COLORREF color);

// Destroys every window, class, timer, dialog, context and queued message and
// clears the records, so each test starts from a fresh platform. Libraries
// stay loaded. The screen keeps its size and depth and is cleared.
void pfResetForTests();
