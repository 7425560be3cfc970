// hds_vports: the active viewports as result records.
#include "hoxa/coordinates.h"
#include "hoxa/view.h"

namespace {

// Builds one flat list of three records per viewport: its number, lower corner and upper corner.
// The tail points at the link to fill next, so a record is added without walking the list, and
// with no viewports the result stays null.
bool append(resbuf**& tail, resbuf* record) {
  if (record == nullptr) return false;
  *tail = record;
  tail = &record->next;
  return true;
}

resbuf* cornerRecord(double x, double y) {
  resbuf* record = hds_newrb(RTPOINT);
  if (record != nullptr) {
    record->value.point[0] = x;
    record->value.point[1] = y;
    record->value.point[2] = 0.0;
  }
  return record;
}

}  // namespace

extern "C" int hds_vports(struct resbuf** result) {
  if (result == nullptr) return RTERROR;
  *result = nullptr;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const HxViewportInfo& viewport : hxviewViewports()) {
    resbuf* number = hds_newrb(RTSHORT);
    if (number != nullptr) number->value.int16 = static_cast<int16_t>(viewport.number);
    if (!append(tail, number) || !append(tail, cornerRecord(viewport.lower[0], viewport.lower[1])) ||
        !append(tail, cornerRecord(viewport.upper[0], viewport.upper[1]))) {
      // Everything linked so far hangs from head, and the caller's pointer is still null.
      hds_relrb(head);
      return RTERROR;
    }
  }
  *result = head;
  return RTNORM;
}
