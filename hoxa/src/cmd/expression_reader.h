#pragma once
// Reads a typed command-language expression: a call "(name arg ...)" whose
// arguments are integers, reals, quoted texts, T or nil. Nested lists are
// refused: the host calls module functions, it does not interpret a language.
#include <cstdint>
#include <string>
#include <vector>

namespace hxcmd {

struct ExpressionArgument {
  enum Kind { kInteger, kReal, kText, kTrue, kNil } kind = kNil;
  std::int32_t integer = 0;
  double real = 0.0;
  std::string text;
};

struct ExpressionCall {
  std::string function;
  std::vector<ExpressionArgument> arguments;
};

// false with a message for anything else.
bool readExpression(const std::string& text, ExpressionCall& call, std::string& error);

// The expression's text up to its first line end.
std::string firstLineOf(const std::string& text);

}  // namespace hxcmd
