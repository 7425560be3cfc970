/*
 * Answers typed queries on the header variables stored as text. Each query looks the variable up
 * with find, without regard to case, and converts its groups at that moment. The single-value
 * queries use the variable's first group, while point goes through all of them. An absent variable
 * and a number that does not parse both come back as an empty optional, so callers cannot tell
 * them apart.
 */
#include "dxf/dxf_values.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

namespace {
const HeaderGroup* firstGroup(const HeaderVariable* variable) {
  return (variable && !variable->groups.empty()) ? &variable->groups.front() : nullptr;
}
}  // namespace

const HeaderVariable* HeaderVariables::find(std::string_view name) const {
  // Header names are upper case by convention, but not every writer keeps to it.
  for (const HeaderVariable& variable : variables) {
    // With duplicate names the first one wins. The pointer goes into the variables vector, so
    // adding variables may invalidate it.
    if (equalsNoCase(variable.name, name)) return &variable;
  }
  return nullptr;
}

std::optional<std::string> HeaderVariables::text(std::string_view name) const {
  const HeaderGroup* group = firstGroup(find(name));
  if (!group) return std::nullopt;
  // A variable that is present but blank gives an empty string, not nullopt.
  return std::string(trimBlanks(group->value));
}

std::optional<double> HeaderVariables::number(std::string_view name) const {
  const HeaderGroup* group = firstGroup(find(name));
  return group ? parseReal(group->value) : std::nullopt;
}

std::optional<long long> HeaderVariables::integer(std::string_view name) const {
  const HeaderGroup* group = firstGroup(find(name));
  return group ? parseInteger(group->value) : std::nullopt;
}

std::optional<Point3> HeaderVariables::point(std::string_view name) const {
  const HeaderVariable* variable = find(name);
  if (!variable || variable->groups.empty()) return std::nullopt;
  // The point's x code names its kind (10 for most, 10/20 only for 2-D ones).
  const int xCode = variable->groups.front().code;
  Point3 point;
  bool any = false;
  for (const HeaderGroup& group : variable->groups) {
    // With xCode 10, codes 10, 20 and 30 give axes 0, 1 and 2, and other codes are passed over.
    // Axes without a group keep the value Point3 starts with.
    const int axis = group.code == xCode ? 0 : group.code == xCode + 10 ? 1 : group.code == xCode + 20 ? 2 : -1;
    if (axis < 0) continue;
    std::optional<double> value = parseReal(group.value);
    // One bad coordinate discards the whole point, so a half-read one is not returned.
    if (!value) return std::nullopt;
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = *value;
    any = true;
  }
  if (!any) return std::nullopt;
  return point;
}

}  // namespace hoxa::dxf
