#include "dxf/dxf_diagnostics.h"

namespace hoxa::dxf {

std::string atLine(std::size_t line, std::string_view message) {
  std::string text = "line " + std::to_string(line) + ": ";
  text += message;
  return text;
}

void Diagnostics::warn(std::size_t line, std::string_view message) {
  // A damaged file can produce a warning per line; keep memory bounded.
  if (warnings_.size() >= maxWarnings_) {
    ++suppressed_;
    return;
  }
  warnings_.push_back(atLine(line, message));
}

}  // namespace hoxa::dxf
