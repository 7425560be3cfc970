/*
 * Turns typed answers into integers, reals, points and keywords, and formats reals for display.
 * The parsers report refusal by returning false and write their output only once the whole text
 * has been accepted, so a caller's earlier value survives a bad answer. Points are split at commas
 * and each field goes through parseReal, so its rules hold for coordinates too. Keyword matching
 * compares upper-cased copies but returns the word as the list spells it.
 */
#include "cmd/answer_parsing.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hxcmd {

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && upperCase(a) == upperCase(b);
}

std::string formatReal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

bool parseInteger(const std::string& text, int& value) {
  if (text.empty() || text.size() > 12) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  // errno is cleared beforehand because strtol sets it on overflow but never resets it. strtol
  // also skips leading blanks, hence the separate test of the first character; "12a" and a lone
  // "+" fail because end does not reach the terminator.
  long parsed = std::strtol(begin, &end, 10);
  if (*end != '\0' || errno != 0 || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  if (parsed < -32768 || parsed > 32767) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool parseReal(const std::string& text, double& value) {
  // Keeps out forms that strtod itself would accept: "inf", "nan", hexadecimal such as "0x1A", and
  // leading blanks.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  double parsed = std::strtod(begin, &end);
  if (*end != '\0' || errno == ERANGE || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool parsePoint(const std::string& text, const double* base, double point[3]) {
  std::string body = text;
  bool relative = !body.empty() && body[0] == '@';
  if (relative) body.erase(0, 1);
  double parts[3] = {0, 0, 0};
  int count = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = body.find(',', start);
    std::string part = body.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // The count is tested before parts[count] is touched, so a fourth field fails instead of
    // writing past the array. An empty field, as in "1,,2", fails in parseReal.
    if (count == 3 || !parseReal(part, parts[count])) return false;
    ++count;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (count < 2) return false;
  double origin[3] = {0, 0, 0};
  if (base != nullptr) {
    origin[0] = base[0];
    origin[1] = base[1];
    origin[2] = base[2];
  }
  // With base 10,20,5 the answer "@1,2" gives 11,22,5, while "1,2" gives 1,2,5: only a missing z
  // is taken from the base.
  if (relative) {
    point[0] = origin[0] + parts[0];
    point[1] = origin[1] + parts[1];
    point[2] = origin[2] + parts[2];
  } else {
    point[0] = parts[0];
    point[1] = parts[1];
    point[2] = count == 3 ? parts[2] : origin[2];
  }
  return true;
}

KeywordList::KeywordList(const std::string& list) {
  std::size_t at = 0;
  while (at < list.size()) {
    while (at < list.size() && std::isspace(static_cast<unsigned char>(list[at]))) ++at;
    std::size_t start = at;
    while (at < list.size() && !std::isspace(static_cast<unsigned char>(list[at]))) ++at;
    if (at > start) {
      std::string word = list.substr(start, at - start);
      if (word != "_") words_.push_back(word);
    }
  }
}

// The first word in list order that fits wins. For "LType" the capitals are "LT" and reach is 2,
// so "lt" and "lty" match but "l" does not. A word without capitals keeps reach 1 and matches any
// beginning of itself.
std::string KeywordList::match(const std::string& answer) const {
  std::string typed = answer;
  if (!typed.empty() && typed[0] == '_') typed.erase(0, 1);
  if (typed.empty()) return {};
  std::string typedUpper = upperCase(typed);
  for (const std::string& word : words_) {
    // The capital letters alone, or a beginning of the word that reaches its
    // last capital letter ("eXit": "x", "ex", "exit").
    std::string capitals;
    std::size_t reach = 1;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (std::isupper(static_cast<unsigned char>(word[i]))) {
        capitals.push_back(word[i]);
        reach = i + 1;
      }
    }
    if (!capitals.empty() && typedUpper == capitals) return word;
    std::string wordUpper = upperCase(word);
    if (typedUpper.size() >= reach && typedUpper.size() <= wordUpper.size() &&
        wordUpper.compare(0, typedUpper.size(), typedUpper) == 0) {
      return word;
    }
  }
  return {};
}

}  // namespace hxcmd
