// Bringing the whole platform back to a fresh start between tests.
#include <functional>
#include <vector>

#include "internal/layers.h"
#include "platform/automation.h"
#include "window/clock.h"
#include "window/focus.h"
#include "window/input_state.h"
#include "window/message_queue.h"
#include "window/timers.h"
#include "window/window_records.h"

namespace {
std::vector<std::function<void()>>& resetHooks() {
  // Built on first use: layers register from their own static initialisers.
  static auto* hooks = new std::vector<std::function<void()>>;
  return *hooks;
}

// Window procedures may make new windows while being destroyed; after this
// many rounds the rest are dropped without messages.
constexpr int kDestroyRounds = 100;
}  // namespace

namespace pf {
void registerResetHook(std::function<void()> hook) { resetHooks().push_back(std::move(hook)); }
}  // namespace pf

void pfResetForTests() {
  using namespace pf::win;
  auto& reg = registry();
  // Windows go first, with their messages, while the other layers can still
  // serve what their procedures do on the way out.
  for (int round = 0; round < kDestroyRounds && !reg.topLevel.empty(); ++round) {
    for (HWND t : std::vector<HWND>(reg.topLevel)) DestroyWindow(t);
  }
  for (auto& [hwnd, w] : reg.windows) {
    pf::windowDestroyed(hwnd);
    pf::dialogWindowDestroyed(hwnd);
  }
  forgetWindow(nullptr);
  reg.topLevel.clear();
  layoutChanged();
  const auto& hooks = resetHooks();
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
  reg.classes.clear();
  reg.nextAtom = 0xC000;
  clearTimers();
  clearMessageQueue();
  resetFocusState();
  resetInputState();
  resetClock();
}
