/*
 * Converts text by fixed rules: from_chars for numbers, and case folding for the letters a to z
 * alone, so the bytes of other UTF-8 characters are compared and copied unchanged. Trimming and
 * cutting return views into their argument, which must outlive the result.
 */
#include "dxf/dxf_values.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace hoxa::dxf {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upper(c);
  return result;
}

std::optional<double> parseReal(std::string_view text) {
  text = trimBlanks(text);
  // from_chars does not take a leading '+', which some writers emit.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", hence the isfinite test; the test of end rejects
  // "1.5mm".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<long long> parseInteger(std::string_view text) {
  text = trimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Plain integers leave here with the full long long range; the limit below applies only to what
  // from_chars could not take whole.
  if (error == std::errc() && end == text.data() + text.size()) return value;
  // Some writers put integral values in real notation ("1.0").
  std::optional<double> real = parseReal(text);
  constexpr double kLimit = 9.0e15;  // well inside the exactly representable range
  // "1.0" stops from_chars at the dot, and then passes as the real 1.0; "1.5" fails the trunc
  // test. The limit keeps "1e300" away from the cast, which would be undefined for it.
  if (real && std::trunc(*real) == *real && std::fabs(*real) < kLimit) {
    return static_cast<long long>(*real);
  }
  return std::nullopt;
}

std::string_view cutToBytes(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[cut] is the first byte to be dropped. While it is a continuation byte, the cut moves back
  // to the start of that character: "aé" has 3 bytes, and cut to 2 it becomes "a".
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

}  // namespace hoxa::dxf
