#pragma once
// Turns typed characters into words, one character at a time. A word ends at
// Enter, or at a space unless spaces are allowed; a word that starts with '('
// is an expression and ends only once its parentheses balance (spaces and
// line ends inside it, and anything inside a quoted text, belong to it).
// Escape throws the word away and cancels; backspace takes back a character.
#include <cstddef>
#include <optional>
#include <string>

namespace hxcmd {

struct TypedWord {
  enum Kind { kWord, kEnter, kCancel } kind = kWord;
  std::string text;
  bool expression = false;
};

class LineEditor {
 public:
  // Longer words are cut: further characters are dropped until the word ends.
  static constexpr std::size_t kMaxWordLength = 4096;

  std::optional<TypedWord> feed(char c, bool spacesAllowed);
  bool empty() const { return text_.empty(); }
  const std::string& pending() const { return text_; }
  void clear();

 private:
  std::optional<TypedWord> finish();
  std::string text_;
  int depth_ = 0;
  bool inQuote_ = false;
  bool escapeNext_ = false;
};

}  // namespace hxcmd
