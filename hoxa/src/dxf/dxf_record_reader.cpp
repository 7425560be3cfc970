/*
 * Cuts the group stream into records, reading one group too far each time to find where a record
 * ends. That group waits in lookahead_ and opens the next record. peek returns the same record
 * until consume is called.
 */
#include "dxf/dxf_record_reader.h"

#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
constexpr int kCommentCode = 999;
}

const Group* Record::find(int code) const {
  for (const Group& group : groups) {
    if (group.code == code) return &group;
  }
  return nullptr;
}

bool RecordReader::nextGroup(Group& group) {
  if (haveLookahead_) {
    group = lookahead_;
    haveLookahead_ = false;
    return true;
  }
  while (tokenizer_.next(group)) {
    // Comments are dropped here, so no record contains one.
    if (group.code != kCommentCode) return true;
  }
  return false;
}

const Record* RecordReader::peek() {
  if (loaded_) return &current_;
  if (atEnd_) return nullptr;
  Group group;
  if (!nextGroup(group)) {
    atEnd_ = true;
    return nullptr;
  }
  current_.groups.clear();
  current_.line = group.line;
  if (group.code == 0) {
    current_.type = trimBlanks(group.value);
  } else {
    current_.type = {};
    // Without a leading code 0 this first group is content, not a name, and has to be kept.
    current_.groups.push_back(group);
  }
  while (nextGroup(group)) {
    if (group.code == 0) {
      lookahead_ = group;
      haveLookahead_ = true;
      break;
    }
    current_.groups.push_back(group);
  }
  // Set only when the record is complete, so a tokenizer error on the way does not leave a partial
  // record marked as ready.
  loaded_ = true;
  return &current_;
}

}  // namespace hoxa::dxf
