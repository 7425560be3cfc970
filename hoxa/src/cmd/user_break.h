#pragma once
// The break key: Escape pressed while long work runs (the picture of a
// whole drawing, a module capturing entities, an import) ends that work.
//
// Long loops ask hds_usrbrk() for every entity or so. Only every
// kPollInterval-th question looks at the thread's queue, and then only at
// keyboard messages: an Escape for the host's windows is taken out of the
// queue, characters typed before it go to the command line's own queue as
// type-ahead (as the drawing window would take them while a command runs),
// and nothing is dispatched, so no window procedure runs inside the loop.
//
// Once taken the break holds, and every long loop asked stops, until the
// command line has dealt with it: the running command ends cancelled, a
// prompt waiting for input is cancelled, or, when no command ran, it reaches
// the command line as the Escape it was, once the work that took it is over.
#include <functional>

#include "platform/platform.h"

namespace hxcmd {

class UserBreak {
 public:
  // How many questions pass between two looks at the queue.
  static constexpr unsigned kPollInterval = 2048;
  // Posted to the drawing window when a break was taken while no command
  // ran; handled once the work that took it has returned to the pump.
  static constexpr UINT kIdleBreakMessage = WM_APP + 0x0B0;

  static UserBreak& instance();
  constexpr UserBreak() = default;

  // hds_usrbrk: whether a break is pending, looking at the queue now and then.
  bool poll();
  bool pending() const { return pending_; }
  // Ends a pending break; true when there was one.
  bool take();
  void clear();
  // Back to a fresh session: no break, no source, the count from zero.
  void reset();

  // Called before each look at the queue, to move the user's input into it
  // (the interactive front end, whose window system queues input apart).
  void setSource(std::function<void()> source);

  // The drawing window got kIdleBreakMessage.
  void idleBreakArrived();

 private:
  bool lookAgain();
  void lookAtKeys();

  // Asked for every entity or so: only what the question needs, so that it
  // costs a few instructions. The source lives apart (user_break.cpp).
  bool pending_ = false;
  unsigned questions_ = 0;
};

}  // namespace hxcmd
