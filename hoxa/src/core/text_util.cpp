/*
 * Copies text into host memory, always with a terminating zero.
 */
#include "core/text_util.h"

#include <cstring>

#include "hoxa/memory.h"

namespace hoxa::core {

char* hostCopy(const char* text) { return text == nullptr ? nullptr : hoxa__strdup(text); }

char* hostCopy(std::string_view text) {
  char* copy = static_cast<char*>(hoxa_malloc(text.size() + 1));
  if (copy == nullptr) return nullptr;
  // An empty view may hold a null pointer, which memcpy must not be given.
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

}  // namespace hoxa::core
