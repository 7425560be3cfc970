#pragma once
// What the host's entry messages do. The exported functions of the module
// file hand their calls on to these.
#include <cstdint>

namespace zentrix {

// The host interface version the module is built for.
inline constexpr std::int32_t kHostApiVersion = 0x000D0004;

enum EntryMessage : std::int32_t {
  kInitialiseModule = 1,
  kUnloadModule = 2,
  kDrawingLoaded = 3,
  kDrawingUnloading = 4,
  kInvokeFunction = 5,
};

// Always 0, whatever happened: the host reads nothing into the answer.
std::int32_t handleEntryMessage(std::int32_t message, void* argument);

}  // namespace zentrix
