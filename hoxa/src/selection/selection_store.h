#pragma once
// Where selection sets live: by number, each an ordered list of entity names.
#include <vector>

#include "hoxa/db_object_id.h"
#include "hoxa/hds.h"

namespace hoxa::selection {

// An entity as a set holds it.
struct Member {
  long name[2];
};

using Members = std::vector<Member>;

// nullptr when the name does not name a live set.
Members* findSet(const hds_name ss);
// A new set; false when there are too many.
bool createSet(Members members, hds_name result);
// Whether the name is a live, not erased entity; its identifier in id.
bool isLiveEntity(const hds_name ename, HxDbObjectId* id = nullptr);
bool contains(const Members& members, const long name[2]);
void addMember(Members& members, const long name[2]);
void removeMember(Members& members, const long name[2]);
bool freeSet(const hds_name ss);
long numSets();
void resetSets();
// What "P" answers: the last set hds_ssget made.
Members& previousSelection();

}  // namespace hoxa::selection
