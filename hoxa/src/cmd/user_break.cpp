#include "cmd/user_break.h"

#include "cmd/engine.h"
#include "hoxa/commandline.h"

namespace hxcmd {

namespace {

constexpr char kEscape = 0x1B;

bool isEscape(const MSG& message) {
  if (message.message == WM_KEYDOWN) return message.wParam == VK_ESCAPE;
  return message.message == WM_CHAR && (message.wParam & 0xFF) == static_cast<WPARAM>(kEscape);
}

// The first keyboard message waiting (key-down, key-up, character), left in
// the queue or taken out of it.
bool firstKey(MSG& message, bool take) {
  return PeekMessage(&message, nullptr, WM_KEYDOWN, WM_CHAR, take ? PM_REMOVE : PM_NOREMOVE) != FALSE;
}

// Constant-initialised, so that asking needs no guard of a local static.
constinit UserBreak theBreak;

std::function<void()>& breakSource() {
  static std::function<void()> source;
  return source;
}

}  // namespace

UserBreak& UserBreak::instance() { return theBreak; }

void UserBreak::setSource(std::function<void()> source) { breakSource() = std::move(source); }

bool UserBreak::poll() {
  if (pending_) return true;
  if (++questions_ < kPollInterval) return false;
  return lookAgain();
}

bool UserBreak::lookAgain() {
  questions_ = 0;
  if (breakSource()) {
    // Copied: the source may replace itself while it runs.
    const std::function<void()> source = breakSource();
    source();
  }
  lookAtKeys();
  return pending_;
}

bool UserBreak::take() {
  const bool was = pending_;
  pending_ = false;
  return was;
}

void UserBreak::clear() { pending_ = false; }

void UserBreak::reset() {
  pending_ = false;
  questions_ = 0;
  breakSource() = nullptr;
}

void UserBreak::lookAtKeys() {
  Engine& engine = Engine::instance();
  // An Escape typed into the command line itself while a command runs (by a
  // module's hds_command answers or a test) is a break as well.
  if (engine.takeTypedEscape()) {
    pending_ = true;
    return;
  }
  const HWND frame = hxcmdMainFrame();
  const HWND drawing = hdsw_hoxaDocWnd();
  if (frame == nullptr && drawing == nullptr) return;
  const auto host = [&](HWND window) { return window == frame || window == drawing; };
  MSG message{};
  // Bounded: type-ahead is taken out of the queue one message at a time.
  for (std::size_t seen = 0; seen < InputQueue::kCapacity && firstKey(message, false); ++seen) {
    if (isEscape(message) && (host(message.hwnd) || (frame != nullptr && IsChild(frame, message.hwnd)))) {
      firstKey(message, true);
      // A key-down of Escape came with the character it types: both are the
      // one press the break took.
      MSG next{};
      if (message.message == WM_KEYDOWN && firstKey(next, false) && next.hwnd == message.hwnd &&
          next.message == WM_CHAR && isEscape(next)) {
        firstKey(next, true);
      }
      pending_ = true;
      // Taken while no command ran: the command line hears of it once the
      // work that took it has returned to the pump.
      if (engine.idle() && drawing != nullptr) PostMessage(drawing, kIdleBreakMessage, 0, 0);
      return;
    }
    // What the host's windows would be typed while a command runs only
    // queues for the command line (its window procedure does no more then),
    // so it can move there now, in order. Anything else waits for the pump:
    // at the command prompt a character would start a command inside this
    // walk, and other windows' keys are theirs to handle.
    if (engine.idle() || !host(message.hwnd)) return;
    firstKey(message, true);
    if (message.message == WM_CHAR) engine.typeCharacter(static_cast<char>(message.wParam & 0xFF));
  }
}

void UserBreak::idleBreakArrived() {
  Engine& engine = Engine::instance();
  if (!pending_ || !engine.idle()) return;
  pending_ = false;
  engine.typeCharacter(kEscape);
}

}  // namespace hxcmd

extern "C" int hds_usrbrk(void) { return hxcmd::theBreak.poll() ? 1 : 0; }
