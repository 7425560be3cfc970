#pragma once
// Entities as lists of group-coded result records, as the drawing file
// writes them, for modules and scripts that read and edit entities by name:
// -1 the entity name, 0 its kind, 8 its layer, 62 its colour (left out when
// by layer), 60 its visibility (1 invisible, left out when visible), 39 the
// thickness and 210 the normal where the kind has them, and the kind's own
// points and values (a line 10 and 11; a circle 10 and 40; an arc also 50
// and 51, in radians; a point 10). Points are in world coordinates.
#include "hoxa/hds.h"

#ifdef __cplusplus
extern "C" {
#endif

// The list of a live entity, in host memory (release it with hds_relrb);
// NULL for an unknown or erased entity.
struct resbuf* hds_entget(const hds_name entity);
// Applies a list as hds_entget gives it: the entity named by -1 takes every
// value the list holds for it; codes it does not have are ignored. RTERROR,
// changing nothing, when the name is not a live entity, a value is of the
// wrong range (a layer that does not exist, a colour outside 0-256, a radius
// not above 0) or the entity cannot be opened for write.
int hds_entmod(const struct resbuf* list);
// Erases a live entity, or brings back an erased one. RTERROR for a name that
// is no entity.
int hds_entdel(const hds_name entity);
// The newest live entity of model or paper space. RTERROR when there is none.
int hds_entlast(hds_name result);
// The live entity of model or paper space that follows the given one (the
// first one for a null name). RTERROR at the end.
int hds_entnext(const hds_name entity, hds_name result);

#ifdef __cplusplus
}  // extern "C"
#endif
