/*
 * Builds a word from the characters it is fed and, inside an expression, tracks how deep the
 * parentheses are and whether a quoted text is open. While the word is still growing, feed returns
 * nothing; otherwise it returns the finished word or a cancel. Both leave the state cleared, so
 * the next character starts a new word.
 */
#include "cmd/line_editor.h"

namespace hxcmd {

namespace {
constexpr char kBackspace = 8;
constexpr char kEscape = 27;
constexpr char kDelete = 127;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

void LineEditor::clear() {
  text_.clear();
  depth_ = 0;
  inQuote_ = false;
  escapeNext_ = false;
}

std::optional<TypedWord> LineEditor::finish() {
  TypedWord word;
  // The flag and the kind have to be read before the text is moved out.
  word.expression = !text_.empty() && text_[0] == '(';
  word.kind = text_.empty() ? TypedWord::kEnter : TypedWord::kWord;
  word.text = std::move(text_);
  clear();
  return word;
}

std::optional<TypedWord> LineEditor::feed(char c, bool spacesAllowed) {
  if (c == kEscape) {
    clear();
    return TypedWord{TypedWord::kCancel, {}, false};
  }
  if (c == kBackspace || c == kDelete) {
    if (!text_.empty()) {
      // Taking back a character also takes back what it meant to the expression.
      char removed = text_.back();
      text_.pop_back();
      if (!text_.empty() && text_[0] == '(') {
        // Depth and quote state depend on the whole text, so what remains is fed again from a
        // cleared state. If ("a" loses its last quote, the replay ends with the text open again.
        std::string again = std::move(text_);
        clear();
        for (char kept : again) feed(kept, spacesAllowed);
      } else if (removed == '(') {
        clear();
      }
    }
    return std::nullopt;
  }

  const bool inExpression = !text_.empty() && text_[0] == '(';
  if (inExpression) {
    if (isLineEnd(c) && inQuote_) {
      // An unterminated text cannot run over a line end.
      inQuote_ = false;
    }
    // The closing parenthesis alone does not end the word. After (+ 1 2) the depth is back at 0,
    // and the next space or Enter finishes it.
    if (depth_ <= 0 && !inQuote_ && (c == ' ' || isLineEnd(c))) return finish();
    if (isLineEnd(c)) c = '\n';
    if (static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\t') return std::nullopt;
    if (text_.size() >= kMaxWordLength) return std::nullopt;
    text_.push_back(c);
    if (inQuote_) {
      if (escapeNext_) {
        escapeNext_ = false;
      } else if (c == '\\') {
        escapeNext_ = true;
      } else if (c == '"') {
        inQuote_ = false;
      }
    } else if (c == '"') {
      inQuote_ = true;
    } else if (c == '(') {
      ++depth_;
    } else if (c == ')') {
      --depth_;
    }
    return std::nullopt;
  }

  if (isLineEnd(c)) return finish();
  if (c == '\t') c = ' ';
  if (c == ' ' && !spacesAllowed) return finish();
  if (static_cast<unsigned char>(c) < 32) return std::nullopt;
  if (text_.size() >= kMaxWordLength) return std::nullopt;
  // The counting above runs only once the text starts with a parenthesis, so the first one is
  // counted here.
  if (text_.empty() && c == '(') depth_ = 1;
  text_.push_back(c);
  return std::nullopt;
}

}  // namespace hxcmd
