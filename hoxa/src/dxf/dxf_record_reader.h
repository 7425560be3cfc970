#pragma once
// Groups the pair stream into records: a code-0 group that names the record
// and every group up to the next code 0. Comments (code 999) are dropped.
#include <cstddef>
#include <string_view>
#include <vector>

#include "dxf/dxf_tokenizer.h"

namespace hoxa::dxf {

struct Record {
  std::string_view type;  // trimmed; empty for groups that precede any code 0
  std::size_t line = 0;
  std::vector<Group> groups;

  // The value of the first group with this code, or nothing.
  const Group* find(int code) const;
};

class RecordReader {
 public:
  explicit RecordReader(Tokenizer& tokenizer) : tokenizer_(tokenizer) {}

  // The next record, or nullptr at the end of the text. Stays valid until consume().
  const Record* peek();
  void consume() { loaded_ = false; }

  std::size_t lastLine() const { return tokenizer_.lastLine(); }
  // The text after the groups read so far (the next record's first group
  // may already be read).
  std::string_view unreadText() const { return tokenizer_.rest(); }

 private:
  bool nextGroup(Group& group);

  Tokenizer& tokenizer_;
  Record current_;
  bool loaded_ = false;
  bool atEnd_ = false;
  Group lookahead_;
  bool haveLookahead_ = false;
};

}  // namespace hoxa::dxf
