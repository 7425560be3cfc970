#pragma once
// Reads an entity's groups in file order, for kinds whose codes mean
// different things in different parts of the entity.
#include <climits>
#include <string>

#include "dxf/dxf_diagnostics.h"
#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_fields.h"

namespace hoxa::dxf {

class GroupCursor {
 public:
  GroupCursor(const Body& body, const EntityCommon& common, const ReadLimits& limits)
      : body_(body), common_(common), limits_(limits) {}

  const Group* peek(std::size_t ahead = 0) const {
    return at_ + ahead < body_.size() ? &body_[at_ + ahead] : nullptr;
  }
  bool next(int code) const { return peek() != nullptr && peek()->code == code; }
  const Group& take() { return body_[at_++]; }
  double real() { return realValue(take(), common_.type); }
  int integer(int lowest = INT_MIN, int highest = INT_MAX) { return intValue(take(), common_.type, lowest, highest); }
  [[noreturn]] void fail(const std::string& what) const {
    const Group* group = peek();
    throw SkipRecord{group != nullptr ? group->line : common_.line, what};
  }
  // A count the file announces, checked against the reader's limit.
  int count(const char* what) {
    const int n = integer(0);
    if (static_cast<std::size_t>(n) > limits_.maxVerticesPerEntity) {
      fail(common_.type + " with " + std::to_string(n) + " " + what + " exceeds " +
           std::to_string(limits_.maxVerticesPerEntity));
    }
    return n;
  }
  // One coordinate of a 2-D point of those codes (y by default 10 after x).
  bool point(int xCode, Point3& point, int yCode = 0) {
    const Group* group = peek();
    if (yCode == 0) yCode = xCode + 10;
    if (group == nullptr || (group->code != xCode && group->code != yCode)) return false;
    setAxis(point, group->code == xCode ? 0 : 1, real());
    return true;
  }

 private:
  const Body& body_;
  const EntityCommon& common_;
  const ReadLimits& limits_;
  std::size_t at_ = 0;
};

}  // namespace hoxa::dxf
