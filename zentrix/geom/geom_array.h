#pragma once
// Growable arrays of plain values in host memory. They grow by a fixed step
// rather than by doubling: the arrays collect the vertices of one curve or
// face, which stay small, and every use grows by 8.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "hoxa/geometry.h"
#include "hoxa/memory.h"

namespace zentrix {

template <typename T>
class GeomArray {
  static_assert(std::is_trivially_copyable_v<T>, "elements are moved with memcpy");

 public:
  // A grow step below 1 is taken as 1, so that a full array can always grow.
  // When storage for the initial capacity is refused the capacity is 0.
  explicit GeomArray(std::int32_t initialCapacity = 0, std::int32_t growStep = 8)
      : growStep_(growStep < 1 ? 1 : growStep) {
    if (initialCapacity > 0) {
      elements_ = allocateFor(initialCapacity);
      capacity_ = elements_ != nullptr ? initialCapacity : 0;
    }
  }

  // Takes storage for the other array's capacity; if that is refused, both
  // capacity and count are 0.
  GeomArray(const GeomArray& other) : growStep_(other.growStep_) { copyFrom(other); }

  GeomArray& operator=(const GeomArray& other) {
    if (this != &other) {
      release();
      growStep_ = other.growStep_;
      copyFrom(other);
    }
    return *this;
  }

  GeomArray(GeomArray&& other) noexcept
      : elements_(other.elements_), capacity_(other.capacity_), count_(other.count_), growStep_(other.growStep_) {
    other.elements_ = nullptr;
    other.capacity_ = 0;
    other.count_ = 0;
  }

  GeomArray& operator=(GeomArray&& other) noexcept {
    if (this != &other) {
      release();
      elements_ = other.elements_;
      capacity_ = other.capacity_;
      count_ = other.count_;
      growStep_ = other.growStep_;
      other.elements_ = nullptr;
      other.capacity_ = 0;
      other.count_ = 0;
    }
    return *this;
  }

  ~GeomArray() { release(); }

  std::int32_t count() const { return count_; }
  std::int32_t capacity() const { return capacity_; }
  std::int32_t growStep() const { return growStep_; }
  bool isEmpty() const { return count_ == 0; }

  // Unchecked: callers index below count().
  const T& operator[](std::int32_t index) const { return elements_[index]; }
  T& operator[](std::int32_t index) { return elements_[index]; }
  const T* data() const { return elements_; }
  const T* begin() const { return elements_; }
  const T* end() const { return elements_ + count_; }

  // Stores value at index (0 <= index <= count), moving later elements up.
  // A full array first grows by the grow step through setCapacity, so when
  // that storage is refused the array is left empty with capacity 0 (as
  // setCapacity leaves it) and the value is not stored. Returns false then,
  // and for an index outside the array (which changes nothing).
  bool insertAt(std::int32_t index, const T& value) {
    if (index < 0 || index > count_) {
      return false;
    }
    if (count_ >= capacity_) {
      if (count_ > INT32_MAX - growStep_ || !setCapacity(count_ + growStep_)) {
        return false;
      }
    }
    std::memmove(elements_ + index + 1, elements_ + index, sizeof(T) * static_cast<std::size_t>(count_ - index));
    elements_[index] = value;
    ++count_;
    return true;
  }

  bool append(const T& value) { return insertAt(count_, value); }

  // Replaces the storage with room for n elements, keeping the first
  // min(n, count) of them. When the new storage is refused the old is
  // released anyway and the array is empty with capacity 0. Returns whether
  // the array now has capacity n; a negative n is refused and changes nothing.
  bool setCapacity(std::int32_t n) {
    if (n < 0) {
      return false;
    }
    if (n == capacity_) {
      return true;
    }
    T* fresh = n > 0 ? allocateFor(n) : nullptr;
    const bool granted = n == 0 || fresh != nullptr;
    const std::int32_t kept = granted ? (count_ < n ? count_ : n) : 0;
    if (fresh != nullptr && kept > 0) {
      std::memcpy(fresh, elements_, sizeof(T) * static_cast<std::size_t>(kept));
    }
    hoxa_free(elements_);
    elements_ = fresh;
    capacity_ = granted ? n : 0;
    count_ = kept;
    return granted;
  }

  // Forgets the elements but keeps the storage for reuse.
  void clear() { count_ = 0; }

 private:
  static T* allocateFor(std::int32_t n) {
    return static_cast<T*>(hoxa_malloc(sizeof(T) * static_cast<std::size_t>(n)));
  }

  void copyFrom(const GeomArray& other) {
    elements_ = other.capacity_ > 0 ? allocateFor(other.capacity_) : nullptr;
    if (elements_ == nullptr) {
      capacity_ = 0;
      count_ = 0;
      return;
    }
    capacity_ = other.capacity_;
    count_ = other.count_;
    if (count_ > 0) {
      std::memcpy(elements_, other.elements_, sizeof(T) * static_cast<std::size_t>(count_));
    }
  }

  void release() {
    hoxa_free(elements_);
    elements_ = nullptr;
    capacity_ = 0;
    count_ = 0;
  }

  T* elements_ = nullptr;
  std::int32_t capacity_ = 0;
  std::int32_t count_ = 0;
  std::int32_t growStep_;
};

class GeomPointArray : public GeomArray<HxGePoint3d> {
 public:
  using GeomArray<HxGePoint3d>::GeomArray;
  bool insertPoint(std::int32_t index, const HxGePoint3d& point) { return insertAt(index, point); }
};

class GeomRealArray : public GeomArray<double> {
 public:
  using GeomArray<double>::GeomArray;
};

}  // namespace zentrix
