// Sending, posting and retrieving messages. Retrieval ranks, as the platform
// does: posted messages (input included) in the order they came, then
// WM_QUIT, then WM_PAINT for a window with a pending update, then WM_TIMER
// for the timer due longest ago. Paints and timers are never queued; they are
// made up when nothing ranks before them, so a filtered peek sees a paint
// waiting for its window even while other messages wait for other windows.
#include "window/message_queue.h"

#include <chrono>
#include <deque>
#include <thread>

#include "internal/layers.h"
#include "window/clock.h"
#include "window/painting.h"
#include "window/timers.h"
#include "window/window_records.h"

namespace pf::win {

namespace {
// The platform's own limit on a thread's queue; a runaway poster fails
// instead of eating memory.
constexpr std::size_t kQueueLimit = 10000;

struct MessageQueue {
  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
  DWORD lastMessageTime = 0;
};

MessageQueue& queue() {
  static MessageQueue* q = new MessageQueue;
  return *q;
}

// hwnd (HWND)-1 asks for messages posted to no window only.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(-1);

bool inRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool windowMatches(HWND messageWindow, HWND filter) {
  if (filter == nullptr) return true;
  if (filter == kThreadMessagesOnly) return messageWindow == nullptr;
  return messageWindow == filter;
}

MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{hwnd, message, wParam, lParam, static_cast<DWORD>(clockNow()), pointerPosition()};
}
}  // namespace

void dropMessagesFor(HWND hwnd) {
  auto& posted = queue().posted;
  std::erase_if(posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

void clearMessageQueue() { queue() = MessageQueue{}; }

}  // namespace pf::win

using pf::win::findWindow;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const pf::win::Window* w = findWindow(hwnd);
  if (w == nullptr) return 0;
  const WNDPROC proc = w->proc;
  return proc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd != nullptr && findWindow(hwnd) == nullptr) return FALSE;
  auto& q = pf::win::queue();
  if (q.posted.size() >= pf::win::kQueueLimit) return FALSE;
  q.posted.push_back(pf::win::makeMessage(hwnd, message, wParam, lParam));
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  auto& q = pf::win::queue();
  q.quitPosted = true;
  q.quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterFirst, UINT filterLast, UINT removeFlags) {
  using namespace pf::win;
  if (msg == nullptr) return FALSE;
  MessageQueue& q = queue();
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!windowMatches(it->hwnd, hwnd) || !inRange(it->message, filterFirst, filterLast)) continue;
    *msg = *it;
    if (remove) {
      q.posted.erase(it);
      q.lastMessageTime = msg->time;
    }
    return TRUE;
  }
  if (q.quitPosted && inRange(WM_QUIT, filterFirst, filterLast)) {
    *msg = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
    if (remove) q.quitPosted = false;
    return TRUE;
  }
  if (hwnd != kThreadMessagesOnly && inRange(WM_PAINT, filterFirst, filterLast)) {
    if (HWND painting = windowAwaitingPaint(hwnd)) {
      *msg = makeMessage(painting, WM_PAINT, 0, 0);
      return TRUE;
    }
  }
  if (inRange(WM_TIMER, filterFirst, filterLast)) {
    const std::uint64_t now = clockNow();
    if (auto t = dueTimer(hwnd == kThreadMessagesOnly ? nullptr : hwnd, now);
        t && (hwnd != kThreadMessagesOnly || t->hwnd == nullptr)) {
      *msg = makeMessage(t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc));
      if (remove) {
        timerDelivered(t->hwnd, t->id, now);
        q.lastMessageTime = msg->time;
      }
      return TRUE;
    }
  }
  return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterFirst, UINT filterLast) {
  using namespace pf::win;
  if (msg == nullptr) return -1;
  for (;;) {
    if (PeekMessage(msg, hwnd, filterFirst, filterLast, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : 1;
    // One thread and nothing queued: only a timer can still bring a message,
    // and only real time can make it due. Waiting for anything else would
    // never end, so the call reports failure instead.
    const auto due = inRange(WM_TIMER, filterFirst, filterLast) ? earliestTimerDue(hwnd) : std::nullopt;
    if (virtualClockInUse() || !due) {
      msg->message = WM_NULL;
      return -1;
    }
    const std::uint64_t now = clockNow();
    if (*due > now) std::this_thread::sleep_for(std::chrono::milliseconds(*due - now));
  }
}

LRESULT DispatchMessage(const MSG* msg) {
  using namespace pf::win;
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    // Only a proc a live timer was set with is called: lParam is untrusted.
    if (timerHasProc(msg->hwnd, msg->wParam, proc))
      proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(clockNow()));
    return 0;
  }
  const Window* w = findWindow(msg->hwnd);
  if (w == nullptr) return 0;
  if (msg->message != WM_PAINT) return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  const std::uint64_t invalidationsBefore = w->invalidations;
  const LRESULT result = SendMessage(msg->hwnd, WM_PAINT, msg->wParam, msg->lParam);
  // A procedure that neither painted nor asked for a new paint would get the
  // same WM_PAINT for ever; its update region is dropped instead.
  if (const Window* after = findWindow(msg->hwnd);
      after != nullptr && (after->hasUpdate || after->internalPaint) && after->invalidations == invalidationsBefore)
    validateWindow(msg->hwnd, nullptr, Children::None);
  return result;
}

BOOL TranslateMessage(const MSG* /*msg*/) {
  // Characters arrive as WM_CHAR already; there are no key-to-character
  // translations to make.
  return FALSE;
}

DWORD GetMessageTime() { return pf::win::queue().lastMessageTime; }
