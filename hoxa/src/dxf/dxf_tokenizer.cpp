/*
 * Takes the text apart from the front: each next() removes two lines from rest_, a group code and
 * its value, while readLine counts them in line_ for the messages. There is no way back to an
 * earlier group.
 */
#include "dxf/dxf_tokenizer.h"

#include <charconv>
#include <cstring>
#include <string>

#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
constexpr int kLowestCode = -5;
constexpr int kHighestCode = 1071;
constexpr std::size_t kQuotedCodeBytes = 20;

std::string quoted(std::string_view text) {
  std::string shown(cutToBytes(text, kQuotedCodeBytes));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return "'" + shown + (text.size() > kQuotedCodeBytes ? "...'" : "'");
}
}  // namespace

Tokenizer::Tokenizer(std::string_view text, std::size_t maxValueBytes, Diagnostics& diagnostics)
    : rest_(text), maxValueBytes_(maxValueBytes), diagnostics_(diagnostics) {
  constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
  if (rest_.starts_with(kUtf8Bom)) rest_.remove_prefix(kUtf8Bom.size());
}

bool Tokenizer::readLine(std::string_view& line) {
  if (rest_.empty()) return false;
  const void* newline = std::memchr(rest_.data(), '\n', rest_.size());
  std::size_t length = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - rest_.data())
                               : rest_.size();
  line = rest_.substr(0, length);
  rest_.remove_prefix(newline ? length + 1 : length);
  // Accepts both line endings: "LINE\r\n" and "LINE\n" give "LINE". Only one '\r' is removed.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++line_;
  return true;
}

bool Tokenizer::next(Group& group) {
  std::string_view codeLine;
  if (!readLine(codeLine)) return false;
  std::string_view codeText = trimBlanks(codeLine);
  // A blank code line is the end only if nothing but blanks follows; otherwise it falls through to
  // the bad group code error.
  if (codeText.empty() && trimBlanks(rest_).empty()) return false;  // blank lines at the end

  int code = 0;
  auto [end, error] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
  // from_chars stops at the first character that does not fit, so the test of end is what rejects
  // "10x".
  if (codeText.empty() || error != std::errc() || end != codeText.data() + codeText.size() ||
      code < kLowestCode || code > kHighestCode) {
    throw FatalError{line_, "bad group code " + quoted(codeText)};
  }
  group.code = code;
  // Stored before the value is read, because readLine moves line_ on.
  group.line = line_;

  std::string_view value;
  if (!readLine(value)) {
    throw FatalError{line_, "group code " + std::to_string(code) + " has no value (truncated file?)", true};
  }
  if (value.size() > maxValueBytes_) {
    diagnostics_.warn(line_, "value longer than " + std::to_string(maxValueBytes_) + " bytes cut");
    value = cutToBytes(value, maxValueBytes_);
  }
  group.value = value;
  return true;
}

}  // namespace hoxa::dxf
