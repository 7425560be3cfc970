/*
 * Reads system variables through one helper that fetches the value and drops text, leaving the
 * typed readers to accept only the kinds they can return. Writing bypasses the helper and sends a
 * 16-bit value straight to the host.
 */
#include "zentrix/host/host_variables.h"

#include "hoxa/hds.h"
#include "hoxa/memory.h"

namespace zentrix {
namespace {

// A text value is host memory that must go back even when it is not wanted.
std::optional<resbuf> readVariable(const char* name) {
  resbuf value{};
  if (hds_getvar(name, &value) != RTNORM) return std::nullopt;
  if (hds_valueKind(value.type) == HDS_VALUE_TEXT) {
    hoxa_free(value.value.text);
    // Text ends here as no value, so a reader never receives the pointer just freed.
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<int> readIntegerVariable(const char* name) {
  const std::optional<resbuf> value = readVariable(name);
  if (!value) return std::nullopt;
  // The kind decides which member holds the value; a 16-bit one is widened to int.
  switch (hds_valueKind(value->type)) {
    case HDS_VALUE_INT16:
      return value->value.int16;
    case HDS_VALUE_INT32:
      return value->value.int32;
    default:
      return std::nullopt;
  }
}

std::optional<double> readRealVariable(const char* name) {
  const std::optional<resbuf> value = readVariable(name);
  // Integers are not converted: a variable holding the integer 2 gives nothing, not 2.0.
  if (!value || hds_valueKind(value->type) != HDS_VALUE_REAL) return std::nullopt;
  return value->value.real;
}

std::optional<HxGePoint3d> readPointVariable(const char* name) {
  const std::optional<resbuf> value = readVariable(name);
  if (!value) return std::nullopt;
  switch (hds_valueKind(value->type)) {
    case HDS_VALUE_POINT3D:
      return HxGePoint3d(value->value.point[0], value->value.point[1], value->value.point[2]);
    case HDS_VALUE_POINT2D:
      return HxGePoint3d(value->value.point[0], value->value.point[1], 0.0);
    default:
      return std::nullopt;
  }
}

bool writeIntegerVariable(const char* name, std::int16_t value) {
  resbuf setting{};
  setting.type = RTSHORT;
  setting.value.int16 = value;
  return hds_setvar(name, &setting) == RTNORM;
}

}  // namespace zentrix
