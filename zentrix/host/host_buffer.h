#pragma once
// A growable array of plain values in the host allocator, for geometry that
// can grow large: it doubles its capacity as it fills, and a refused
// allocation leaves it as it was and says so instead of throwing.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "hoxa/memory.h"

namespace zentrix {

template <typename T>
class HostBuffer {
  static_assert(std::is_trivially_copyable_v<T>, "a host buffer holds plain values");

 public:
  HostBuffer() = default;
  ~HostBuffer() { hoxa_free(data_); }
  HostBuffer(const HostBuffer&) = delete;
  HostBuffer& operator=(const HostBuffer&) = delete;
  HostBuffer(HostBuffer&& other) noexcept : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  HostBuffer& operator=(HostBuffer&& other) noexcept {
    if (this != &other) {
      hoxa_free(data_);
      data_ = other.data_;
      size_ = other.size_;
      capacity_ = other.capacity_;
      other.data_ = nullptr;
      other.size_ = other.capacity_ = 0;
    }
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  // False, changing nothing, when the storage cannot be had.
  bool reserve(std::size_t wanted) {
    if (wanted <= capacity_) return true;
    if (wanted > static_cast<std::size_t>(-1) / sizeof(T)) return false;
    void* grown = hoxa_realloc(data_, wanted * sizeof(T));
    if (grown == nullptr) return false;
    data_ = static_cast<T*>(grown);
    capacity_ = wanted;
    return true;
  }
  bool push(const T& value) {
    if (size_ == capacity_ && !reserve(capacity_ < 8 ? 8 : capacity_ * 2)) return false;
    data_[size_++] = value;
    return true;
  }
  bool append(const T* values, std::size_t count) {
    if (count == 0) return true;
    if (size_ + count > capacity_ && !reserve(size_ + count > capacity_ * 2 ? size_ + count : capacity_ * 2)) {
      return false;
    }
    std::memcpy(data_ + size_, values, count * sizeof(T));
    size_ += count;
    return true;
  }
  void popBack() {
    if (size_ > 0) --size_;
  }
  void clear() { size_ = 0; }
  // Gives the storage back.
  void release() {
    hoxa_free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
  }
  // Drops spare capacity once the buffer is complete.
  void shrinkToFit() {
    if (size_ == capacity_) return;
    if (size_ == 0) {
      release();
      return;
    }
    if (void* fitted = hoxa_realloc(data_, size_ * sizeof(T))) {
      data_ = static_cast<T*>(fitted);
      capacity_ = size_;
    }
  }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace zentrix
