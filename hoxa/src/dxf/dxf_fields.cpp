#include "dxf/dxf_fields.h"

#include <cmath>

#include "dxf/dxf_diagnostics.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
constexpr std::size_t kQuotedValueBytes = 40;

std::string quotedValue(std::string_view value) {
  std::string shown(cutToBytes(trimBlanks(value), kQuotedValueBytes));
  return "'" + shown + (shown.size() < trimBlanks(value).size() ? "...'" : "'");
}

[[noreturn]] void rejectValue(const Group& group, std::string_view recordType, std::string_view what) {
  std::string message(what);
  message += " " + quotedValue(group.value) + " in group " + std::to_string(group.code);
  if (!recordType.empty()) {
    message += " of ";
    message += recordType;
  }
  throw SkipRecord{group.line, message};
}
}  // namespace

double realValue(const Group& group, std::string_view recordType) {
  if (std::optional<double> value = parseReal(group.value)) return *value;
  std::string_view text = trimBlanks(group.value);
  bool nonFinite = startsWithNoCase(text, "nan") || startsWithNoCase(text, "-nan") ||
                   startsWithNoCase(text, "inf") || startsWithNoCase(text, "-inf") ||
                   startsWithNoCase(text, "+inf");
  rejectValue(group, recordType, nonFinite ? "non-finite number" : "bad number");
}

int intValue(const Group& group, std::string_view recordType, int lowest, int highest) {
  std::optional<long long> value = parseInteger(group.value);
  if (!value) rejectValue(group, recordType, "bad integer");
  if (*value < lowest || *value > highest) rejectValue(group, recordType, "integer out of range");
  return static_cast<int>(*value);
}

std::string textValue(const Group& group) { return std::string(group.value); }

std::string nameValue(const Group& group) { return std::string(trimBlanks(group.value)); }

std::uint32_t trueColorValue(const Group& group, std::string_view recordType) {
  std::optional<long long> value = parseInteger(group.value);
  if (!value) rejectValue(group, recordType, "bad integer");
  return static_cast<std::uint32_t>(static_cast<unsigned long long>(*value) & 0xFFFFFFu);
}

int axisOf(int code, int baseCode) {
  if (code == baseCode) return 0;
  if (code == baseCode + 10) return 1;
  if (code == baseCode + 20) return 2;
  return -1;
}

void setAxis(Point3& point, int axis, double value) {
  switch (axis) {
    case 0: point.x = value; break;
    case 1: point.y = value; break;
    default: point.z = value; break;
  }
}

bool readPointGroup(const Group& group, int baseCode, Point3& point, std::string_view recordType) {
  int axis = axisOf(group.code, baseCode);
  if (axis < 0) return false;
  setAxis(point, axis, realValue(group, recordType));
  return true;
}

}  // namespace hoxa::dxf
