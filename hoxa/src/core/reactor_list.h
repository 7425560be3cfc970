#pragma once
// A list of reactors that may change while it is being notified: a reactor
// removed during a notification is not told afterwards, and one added during
// it hears only later notifications.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace hoxa::core {

template <typename Reactor>
class ReactorList {
 public:
  bool add(Reactor* reactor) {
    if (reactor == nullptr || contains(reactor)) return false;
    reactors_.push_back(reactor);
    return true;
  }
  bool remove(Reactor* reactor) {
    auto found = std::find(reactors_.begin(), reactors_.end(), reactor);
    if (reactor == nullptr || found == reactors_.end()) return false;
    if (notifying_ > 0) {
      *found = nullptr;
    } else {
      reactors_.erase(found);
    }
    return true;
  }
  bool contains(const Reactor* reactor) const {
    return reactor != nullptr && std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end();
  }
  size_t size() const { return static_cast<size_t>(std::count_if(reactors_.begin(), reactors_.end(), [](Reactor* r) { return r != nullptr; })); }
  bool empty() const { return size() == 0; }

  template <typename Notify>
  void notify(Notify&& tell) {
    ++notifying_;
    const size_t count = reactors_.size();
    for (size_t i = 0; i < count && i < reactors_.size(); ++i) {
      if (Reactor* reactor = reactors_[i]) tell(reactor);
    }
    if (--notifying_ == 0) {
      reactors_.erase(std::remove(reactors_.begin(), reactors_.end(), nullptr), reactors_.end());
    }
  }

 private:
  std::vector<Reactor*> reactors_;
  int notifying_ = 0;
};

}  // namespace hoxa::core
