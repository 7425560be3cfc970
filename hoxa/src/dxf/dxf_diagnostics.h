#pragma once
// Errors and warnings of one read. A fatal error ends the read; a skipped
// entity is reported and the read goes on.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hoxa::dxf {

std::string atLine(std::size_t line, std::string_view message);

// Thrown when the group stream cannot be followed any further. truncated:
// the text ends where more must follow (a cut file), so what was read before
// is whole and may be kept when the user asks for it.
struct FatalError {
  std::size_t line = 0;
  std::string message;
  bool truncated = false;
};

// Thrown while interpreting one record whose values cannot be used; the
// record (and what belongs to it) is dropped with a warning.
struct SkipRecord {
  std::size_t line = 0;
  std::string message;
};

class Diagnostics {
 public:
  explicit Diagnostics(std::size_t maxWarnings) : maxWarnings_(maxWarnings) {}

  void warn(std::size_t line, std::string_view message);

  std::vector<std::string>& warnings() { return warnings_; }
  std::size_t suppressed() const { return suppressed_; }

 private:
  std::size_t maxWarnings_;
  std::vector<std::string> warnings_;
  std::size_t suppressed_ = 0;
};

}  // namespace hoxa::dxf
