/*
 * Keeps input in arrival order, except that runs of pointer moves collapse into one and an Escape
 * can be taken out ahead of older input.
 */
#include "cmd/input_queue.h"

namespace hxcmd {

bool InputQueue::push(const InputEvent& event) {
  if (events_.size() >= kCapacity) return false;
  // Only the latest position of a run of pointer moves matters.
  if (event.kind == InputEvent::kMove && !events_.empty() && events_.back().kind == InputEvent::kMove) {
    events_.back() = event;
    return true;
  }
  events_.push_back(event);
  return true;
}

// Call this only when empty() is false; front() of an empty deque is undefined.
InputEvent InputQueue::pop() {
  InputEvent event = events_.front();
  events_.pop_front();
  return event;
}

bool InputQueue::takeEscape() {
  for (auto it = events_.begin(); it != events_.end(); ++it) {
    if (it->kind == InputEvent::kChar && it->c == 27) {
      events_.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace hxcmd
