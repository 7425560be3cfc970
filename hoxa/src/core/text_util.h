#pragma once
// Text helpers shared by the host's tables: names compare without regard to
// (ASCII) case, and texts handed out live in host memory.
#include <string>
#include <string_view>

namespace hoxa::core {

inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upperAscii(c);
  return out;
}

inline bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  }
  return true;
}

// A copy in host memory, or nullptr when storage is refused or text is null.
char* hostCopy(const char* text);
char* hostCopy(std::string_view text);

}  // namespace hoxa::core
