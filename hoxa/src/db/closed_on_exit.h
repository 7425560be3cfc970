#pragma once
// An object opened for the length of a scope: closed however the scope ends,
// storage refused part way included.

namespace hoxa::db {

template <typename T>
class ClosedOnExit {
 public:
  explicit ClosedOnExit(T* object) : object_(object) {}
  ~ClosedOnExit() {
    if (object_ != nullptr) object_->close();
  }
  ClosedOnExit(const ClosedOnExit&) = delete;
  ClosedOnExit& operator=(const ClosedOnExit&) = delete;

 private:
  T* object_;
};

}  // namespace hoxa::db
