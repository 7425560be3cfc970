/*
 * Keeps the elements in one block that reserve() alone enlarges, through hoxa_realloc, and the
 * destructor gives back. Appending, lengthening and assignment go through reserve() before they
 * write; removals only move or lower logicalLength_, so capacity stays for reuse. Slots from
 * logicalLength_ up to physicalLength_ hold leftovers, not elements. Pointers and references into
 * the array hold only until the next growth.
 */
#pragma once
// A growable array of plain values in host memory, growing by a fixed step:
// the host's identifier and pointer arrays. Appending reports refused storage
// instead of throwing.
#include <stddef.h>
#include <string.h>

#include <type_traits>

#include "hoxa/db_object_id.h"
#include "hoxa/memory.h"

template <typename T>
class HxArray {
  // Elements are moved and copied as raw bytes, and no constructor or destructor runs for them.
  static_assert(std::is_trivially_copyable_v<T>, "HxArray holds plain values only");

 public:
  explicit HxArray(int physicalLength = 0, int growLength = 8)
      : growLength_(growLength > 0 ? growLength : 8) {
    if (physicalLength > 0) reserve(physicalLength);
  }
  HxArray(const HxArray& other) : growLength_(other.growLength_) { *this = other; }
  HxArray& operator=(const HxArray& other) {
    // When storage is refused the target keeps its old contents, so a copy-constructed array is
    // then empty; comparing lengths tells.
    if (this != &other && reserve(other.logicalLength_)) {
      if (other.logicalLength_ > 0) memcpy(data_, other.data_, sizeof(T) * other.logicalLength_);
      logicalLength_ = other.logicalLength_;
    }
    return *this;
  }
  ~HxArray() { hoxa_free(data_); }

  int logicalLength() const { return logicalLength_; }
  int length() const { return logicalLength_; }
  int physicalLength() const { return physicalLength_; }
  int growLength() const { return growLength_; }
  bool isEmpty() const { return logicalLength_ == 0; }

  // The index of the new element, or -1 when storage was refused.
  int append(const T& value) {
    // With 8 slots full and a step of 8, the ninth element reserves 16.
    if (logicalLength_ == physicalLength_ && !reserve(physicalLength_ + growLength_)) return -1;
    data_[logicalLength_] = value;
    return logicalLength_++;
  }
  // Shortens, or lengthens with zero-filled elements; false when storage was refused.
  bool setLogicalLength(int length) {
    if (length < 0) return false;
    // Reserves exactly the length asked for, not a whole step: from 8 to 20 gives 20 slots, and
    // the next append 28.
    if (length > physicalLength_ && !reserve(length)) return false;
    // Clears leftovers of removed elements too.
    if (length > logicalLength_) memset(static_cast<void*>(data_ + logicalLength_), 0, sizeof(T) * (length - logicalLength_));
    logicalLength_ = length;
    return true;
  }
  void removeAt(int index) {
    if (index < 0 || index >= logicalLength_) return;
    memmove(static_cast<void*>(data_ + index), data_ + index + 1, sizeof(T) * (logicalLength_ - index - 1));
    --logicalLength_;
  }
  void removeLast() {
    if (logicalLength_ > 0) --logicalLength_;
  }
  void removeAll() { logicalLength_ = 0; }

  // The index is not checked: it must be in 0..logicalLength_ - 1.
  T& operator[](int index) { return data_[index]; }
  const T& operator[](int index) const { return data_[index]; }
  const T& at(int index) const { return data_[index]; }
  T* asArrayPtr() { return data_; }
  const T* asArrayPtr() const { return data_; }

  bool find(const T& value, int& index, int start = 0) const {
    for (int i = start < 0 ? 0 : start; i < logicalLength_; ++i) {
      if (data_[i] == value) {
        index = i;
        return true;
      }
    }
    // index is left untouched when nothing matches.
    return false;
  }
  bool contains(const T& value, int start = 0) const {
    int index = 0;
    return find(value, index, start);
  }

 private:
  bool reserve(int length) {
    if (length <= physicalLength_) return true;
    void* grown = hoxa_realloc(data_, sizeof(T) * static_cast<size_t>(length));
    // data_ and physicalLength_ change only after success.
    if (grown == nullptr) return false;
    data_ = static_cast<T*>(grown);
    physicalLength_ = length;
    return true;
  }

  T* data_ = nullptr;
  int logicalLength_ = 0;
  int physicalLength_ = 0;
  int growLength_;
};

using HxDbObjectIdArray = HxArray<HxDbObjectId>;
using HxDbVoidPtrArray = HxArray<void*>;
using HxDbIntArray = HxArray<int>;
