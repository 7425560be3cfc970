#pragma once
// Selection sets: named, ordered sets of entity names (two words each, as
// hxdbGetHdsName gives them). A set lives until hds_ssfree; at most
// HDS_MAX_SELECTION_SETS exist at once.
//
// hds_ssget asks the user when mode is NULL. At its prompt the answers are:
// a pick (or a point typed as x,y) selects the entity drawn nearest the point;
// "#" and a handle in hexadecimal selects that entity; ALL selects everything
// in the current space; W or C followed by two corners selects what lies
// inside (W) or inside or across (C) the window; L the last entity made;
// P the previous selection; R switches to removing and A back to adding; an
// expression or a given value that is a selection set or an entity name adds
// (or removes) its entities — the module types "(qx3dsset) " before asking,
// so that the prompt starts with its set selected. Enter ends the selection;
// Escape cancels it and no set is made.
#include "hoxa/hds.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { HDS_MAX_SELECTION_SETS = 128 };

// mode: NULL (ask), "X" (every entity of the drawing), "W" or "C" (window
// or crossing from pt1 to pt2, points as double[3] in world coordinates),
// "L" (last entity), "P" (previous selection). pt1, pt2 and filter are used
// by the modes that name them; filter is not supported and must be NULL.
// RTNORM with a new set in result; RTCAN when cancelled; RTERROR when
// nothing was selected, for an unknown mode, or when no set can be made.
int hds_ssget(const char* mode, const void* pt1, const void* pt2, const struct resbuf* filter, hds_name result);
// With ename NULL and ss NULL: a new empty set. With ss NULL: a new set
// holding ename. Otherwise ename is added to ss (no duplicates) and result
// names ss. RTERROR for a name that is not a live entity or an unknown set.
int hds_ssadd(const hds_name ename, const hds_name ss, hds_name result);
// RTERROR when the entity is not in the set.
int hds_ssdel(const hds_name ename, const hds_name ss);
int hds_sslength(const hds_name ss, long* length);
// The entity at a position (from 0); RTERROR out of range.
int hds_ssname(const hds_name ss, long index, hds_name entity);
// RTNORM when the entity is in the set, else RTERROR.
int hds_ssmemb(const hds_name ename, const hds_name ss);
int hds_ssfree(const hds_name ss);

#ifdef __cplusplus
}  // extern "C"

// For the host's own code: how many sets exist.
long hxssNumSets();
#endif
