#pragma once
// Teardown that must reach every step: a step that fails (a host out of
// storage refuses what it asks) does not keep the later ones from running.
#include <exception>

namespace zentrix {

class EveryStep {
 public:
  template <typename Step>
  void run(Step&& step) noexcept {
    try {
      step();
    } catch (...) {
      if (!first_) first_ = std::current_exception();
    }
  }
  // The first failure, once every step has had its turn.
  void rethrowFirst() const {
    if (first_) std::rethrow_exception(first_);
  }

 private:
  std::exception_ptr first_;
};

}  // namespace zentrix
