/*
 * Fetches numbered texts from the current resource instance, either into one shared buffer for
 * immediate use or into a host block that the caller owns.
 */
#include "zentrix/resources/text_loader.h"

#include <cstring>

#include "hoxa/memory.h"
#include "platform/resources.h"

namespace zentrix {
namespace {

// One more than the longest text, for the terminator: 255 + 1 = 256.
constexpr int kTextBufferSize = kMaxTextLength + 1;

char sharedText[kTextBufferSize];

}  // namespace

const char* loadText(UINT id) {
  // LoadString leaves the buffer alone when there is no such text.
  if (LoadString(resourceInstance(), id, sharedText, kTextBufferSize) <= 0) {
    sharedText[0] = '\0';
  }
  return sharedText;
}

char* loadLocalName(UINT id) {
  // A buffer of its own, so a text still in use from loadText survives this call.
  char text[kTextBufferSize];
  const int length = LoadString(resourceInstance(), id, text, kTextBufferSize);
  if (length <= 0) {
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(length);
  auto* name = static_cast<char*>(hoxa_malloc(size + 1));
  if (name != nullptr) {
    std::memcpy(name, text, size);
    name[size] = '\0';
  }
  return name;
}

}  // namespace zentrix
