#pragma once
// Module objects live in the host allocator, like everything the module hands
// to the host or gets from it. A class derives from HostAllocated to have its
// new and delete go there; a refused allocation makes the new expression
// yield nullptr instead of throwing, so callers test the pointer.
#include <cstddef>
#include <memory>
#include <new>

#include "hoxa/memory.h"

namespace zentrix {

class HostAllocated {
 public:
  static void* operator new(std::size_t size) noexcept { return hoxa_malloc(size); }
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return hoxa_malloc(size); }
  static void operator delete(void* block) noexcept { hoxa_free(block); }
  static void operator delete(void* block, const std::nothrow_t&) noexcept { hoxa_free(block); }
};

}  // namespace zentrix

namespace zentrix {

// For plain host types that have no allocator of their own (the host's
// arrays): construct in a host block, or nullptr when storage is refused.
template <typename T, typename... Arguments>
T* newInHostMemory(Arguments&&... arguments) {
  void* block = hoxa_malloc(sizeof(T));
  return block != nullptr ? new (block) T(static_cast<Arguments&&>(arguments)...) : nullptr;
}

template <typename T>
void deleteFromHostMemory(T* object) {
  if (object == nullptr) return;
  object->~T();
  hoxa_free(object);
}

// A text the host handed over in its own storage, given back however the
// scope ends.
struct HostFree {
  void operator()(void* block) const noexcept { hoxa_free(block); }
};
using HostText = std::unique_ptr<char, HostFree>;

}  // namespace zentrix
