/*
 * Creates and releases chains of result buffers and tells which kind of value a type code carries.
 * Release depends on that classification, since it decides which records own a text.
 */
#include "hoxa/hds.h"
#include "hoxa/memory.h"

extern "C" {

enum HdsValueKind hds_valueKind(int type) {
  switch (type) {
    case RTREAL:
    case RTANG:
    case RTORINT:
      return HDS_VALUE_REAL;
    case RTPOINT:
      return HDS_VALUE_POINT2D;
    case RT3DPOINT:
      return HDS_VALUE_POINT3D;
    case RTSHORT:
      return HDS_VALUE_INT16;
    case RTLONG:
      return HDS_VALUE_INT32;
    case RTSTR:
      return HDS_VALUE_TEXT;
    case RTENAME:
    case RTPICKS:
      return HDS_VALUE_NAME;
    default:
      break;
  }
  // Drawing-file group codes; -1 and -2 name entities in entity lists.
  if (type == -1 || type == -2) return HDS_VALUE_NAME;
  // Codes from 1000 repeat the kinds of the lower ranges: 5 and 1005 are both text, 10 and 1010
  // both 3D points. Codes outside the listed ranges carry no value.
  if ((type >= 0 && type <= 9) || (type >= 100 && type <= 102) || (type >= 300 && type <= 369) ||
      (type >= 1000 && type <= 1009))
    return HDS_VALUE_TEXT;
  if ((type >= 10 && type <= 39) || (type >= 210 && type <= 239) || (type >= 1010 && type <= 1013))
    return HDS_VALUE_POINT3D;
  if ((type >= 40 && type <= 59) || (type >= 1040 && type <= 1042)) return HDS_VALUE_REAL;
  if ((type >= 60 && type <= 79) || type == 1070) return HDS_VALUE_INT16;
  if ((type >= 90 && type <= 99) || type == 1071) return HDS_VALUE_INT32;
  return HDS_VALUE_NONE;
}

struct resbuf* hds_newrb(int type) {
  // Zeroed memory leaves next null, so a new record is already a complete chain of one.
  auto* record = static_cast<resbuf*>(hoxa_calloc(1, sizeof(resbuf)));
  if (record != nullptr) record->type = static_cast<int16_t>(type);
  return record;
}

int hds_relrb(struct resbuf* chain) {
  while (chain != nullptr) {
    resbuf* next = chain->next;
    // The text must come from the host allocator, and the type must still be the one it was stored
    // under, or it would not be freed.
    if (hds_valueKind(chain->type) == HDS_VALUE_TEXT) hoxa_free(chain->value.text);
    hoxa_free(chain);
    chain = next;
  }
  return RTNORM;
}

}  // extern "C"
