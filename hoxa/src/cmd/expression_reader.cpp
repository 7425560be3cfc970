/*
 * Turns one typed call into a function name and a flat list of typed arguments. A single index
 * moves forward through the text: opening parenthesis, name, then arguments until the closing
 * parenthesis, with nothing but blanks allowed after it. Quoted texts are unescaped on the way; an
 * unquoted atom is tried as T or nil, then as an integer, then as a real. The first thing that
 * does not fit ends the reading with a message.
 */
#include "cmd/expression_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace hxcmd {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// A quote or parenthesis ends an atom without a blank before it, so 12"ab" reads as two arguments.
bool endsAtom(char c) { return isBlank(c) || c == '(' || c == ')' || c == '"'; }

bool equalsIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
    char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

bool readNumber(const std::string& atom, ExpressionArgument& argument) {
  // On an empty text strtoll stops at the terminator at once, which the test below could take for
  // the integer 0.
  if (atom.empty()) return false;
  const char* begin = atom.c_str();
  char* end = nullptr;
  errno = 0;
  long long integer = std::strtoll(begin, &end, 10);
  // A whole number beyond 32 bits falls through to the real form: 2147483647 stays an integer,
  // 2147483648 becomes a real.
  if (*end == '\0' && errno == 0 && integer >= INT32_MIN && integer <= INT32_MAX) {
    argument.kind = ExpressionArgument::kInteger;
    argument.integer = static_cast<std::int32_t>(integer);
    return true;
  }
  errno = 0;
  double real = std::strtod(begin, &end);
  // Only decimal notation: strtod also takes "inf", "nan" and hex forms.
  bool decimal = atom.find_first_not_of("0123456789+-.eE") == std::string::npos;
  if (*end == '\0' && errno == 0 && decimal && std::isfinite(real)) {
    argument.kind = ExpressionArgument::kReal;
    argument.real = real;
    return true;
  }
  return false;
}

}  // namespace

std::string firstLineOf(const std::string& text) {
  std::size_t end = text.find_first_of("\r\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

bool readExpression(const std::string& text, ExpressionCall& call, std::string& error) {
  // After a failure the call may hold the name and arguments read so far, so use it only when the
  // result is true.
  call = ExpressionCall{};
  std::size_t at = 0;
  auto skipBlanks = [&] {
    while (at < text.size() && isBlank(text[at])) ++at;
  };
  skipBlanks();
  if (at >= text.size() || text[at] != '(') {
    error = "an expression starts with (";
    return false;
  }
  ++at;
  skipBlanks();
  std::size_t nameStart = at;
  while (at < text.size() && !endsAtom(text[at])) ++at;
  call.function = text.substr(nameStart, at - nameStart);
  if (call.function.empty()) {
    error = "missing function name";
    return false;
  }

  for (;;) {
    skipBlanks();
    if (at >= text.size()) {
      error = "missing )";
      return false;
    }
    char c = text[at];
    if (c == ')') {
      ++at;
      break;
    }
    if (c == '(') {
      error = "nested lists are not supported";
      return false;
    }
    ExpressionArgument argument;
    if (c == '"') {
      ++at;
      bool closed = false;
      while (at < text.size()) {
        char t = text[at++];
        if (t == '"') {
          closed = true;
          break;
        }
        // Apart from n and t, the character after a backslash stands for itself, so an escaped
        // quote does not close the text.
        if (t == '\\' && at < text.size()) {
          char e = text[at++];
          t = e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
        argument.text.push_back(t);
      }
      if (!closed) {
        error = "unterminated text";
        return false;
      }
      argument.kind = ExpressionArgument::kText;
    } else {
      // The atom has at least one character, since blanks, parentheses and quotes were dealt with
      // above; so each round moves forward.
      std::size_t atomStart = at;
      while (at < text.size() && !endsAtom(text[at])) ++at;
      std::string atom = text.substr(atomStart, at - atomStart);
      if (equalsIgnoringCase(atom, "T")) {
        argument.kind = ExpressionArgument::kTrue;
      } else if (equalsIgnoringCase(atom, "nil")) {
        argument.kind = ExpressionArgument::kNil;
      } else if (!readNumber(atom, argument)) {
        error = "bad argument: " + atom;
        return false;
      }
    }
    call.arguments.push_back(std::move(argument));
  }

  skipBlanks();
  if (at != text.size()) {
    error = "extra text after the expression";
    return false;
  }
  return true;
}

}  // namespace hxcmd
