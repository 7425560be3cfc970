#pragma once
// Input waiting for the command line: typed characters and pointer events of
// the drawing window, in arrival order. Bounded, so that a flood of input
// cannot grow it without end: past the capacity new input is dropped.
#include <cstddef>
#include <deque>

namespace hxcmd {

struct InputEvent {
  enum Kind { kChar, kMove, kPick, kRightButton } kind = kChar;
  char c = 0;
  int x = 0;
  int y = 0;
};

class InputQueue {
 public:
  static constexpr std::size_t kCapacity = 1 << 16;

  bool push(const InputEvent& event);
  bool empty() const { return events_.empty(); }
  InputEvent pop();
  // Takes the first Escape out of the queue, if there is one.
  bool takeEscape();
  void clear() { events_.clear(); }

 private:
  std::deque<InputEvent> events_;
};

}  // namespace hxcmd
