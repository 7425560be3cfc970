#pragma once
// Splits ASCII DXF text into group-code/value pairs. Values are views into the
// text (line terminator removed); the text must outlive the groups.
#include <cstddef>
#include <string_view>

#include "dxf/dxf_diagnostics.h"

namespace hoxa::dxf {

struct Group {
  int code = 0;
  std::string_view value;
  std::size_t line = 0;  // line of the group code
};

class Tokenizer {
 public:
  Tokenizer(std::string_view text, std::size_t maxValueBytes, Diagnostics& diagnostics);

  // False at the end of the text; throws FatalError when the text stops
  // being group pairs (a code that is no integer, a code without value).
  bool next(Group& group);

  std::size_t lastLine() const { return line_; }
  // The text not split yet.
  std::string_view rest() const { return rest_; }

 private:
  bool readLine(std::string_view& line);

  std::string_view rest_;
  std::size_t line_ = 0;
  std::size_t maxValueBytes_;
  Diagnostics& diagnostics_;
};

}  // namespace hoxa::dxf
