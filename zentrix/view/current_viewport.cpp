/*
 * Reads the current viewport's corners from the head of the host's viewport list, which is
 * released on each way out.
 */
#include "zentrix/view/current_viewport.h"

#include "hoxa/coordinates.h"

namespace zentrix {
namespace {

bool holdsPoint(const resbuf* record) {
  if (record == nullptr) return false;
  const HdsValueKind kind = hds_valueKind(record->type);
  return kind == HDS_VALUE_POINT2D || kind == HDS_VALUE_POINT3D;
}

}  // namespace

std::optional<PaperRect> currentViewportCorners() {
  resbuf* list = nullptr;
  if (hds_vports(&list) != RTNORM || list == nullptr) {
    hds_relrb(list);
    return std::nullopt;
  }
  // The current viewport comes first: its number, then its two corners.
  std::optional<PaperRect> corners;
  const resbuf* number = list;
  const resbuf* lower = number->next;
  // A list that ends early gives null here, which holdsPoint turns down, so a short list yields no
  // corners.
  const resbuf* upper = lower != nullptr ? lower->next : nullptr;
  if (holdsPoint(lower) && holdsPoint(upper)) {
    // The numbers are copied out, since the records go with the list below.
    corners = PaperRect{lower->value.point[0], lower->value.point[1], upper->value.point[0], upper->value.point[1]};
  }
  hds_relrb(list);
  return corners;
}

}  // namespace zentrix
