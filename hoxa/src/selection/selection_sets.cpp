// Selection sets and the calls on them.
#include <algorithm>
#include <map>

#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/host/testing.h"
#include "hoxa/selection_set.h"
#include "selection/selection_store.h"

namespace hoxa::selection {
namespace {

// Set names carry this tag in their second word, which an entity name (a
// database serial there) never has.
constexpr long kSetTag = -0x5353;

// Numbers only go up and outlast resetSets, so the name of a freed set does not come to mean a
// newer one. previous is a copy apart from the sets, so freeing a set leaves it alone.
struct Store {
  std::map<long, Members> sets;
  long nextNumber = 1;
  Members previous;
};

Store& store() {
  static Store instance;
  return instance;
}

}  // namespace

// The tag is tested first, so that an entity name is not looked up as a set number. The pointer
// leads into the map: it stays valid while other sets come and go, and ends when this set is freed
// or all are reset.
Members* findSet(const hds_name ss) {
  if (ss == nullptr || ss[1] != kSetTag) return nullptr;
  auto found = store().sets.find(ss[0]);
  return found == store().sets.end() ? nullptr : &found->second;
}

bool createSet(Members members, hds_name result) {
  Store& s = store();
  // Checked before a number is taken, so a refused call changes neither the store nor result.
  if (result == nullptr || s.sets.size() >= HDS_MAX_SELECTION_SETS) return false;
  const long number = s.nextNumber++;
  s.sets[number] = std::move(members);
  result[0] = number;
  result[1] = kSetTag;
  return true;
}

// The name must resolve to an object whose class derives from HxDbEntity, so other database
// objects are refused. id is written only on success.
bool isLiveEntity(const hds_name ename, HxDbObjectId* id) {
  HxDbObjectId found;
  if (ename == nullptr || hxdbGetObjectId(found, ename) != Hoxa::eOk) return false;
  HxRxClass* cls = found.objectClass();
  if (cls == nullptr || !cls->isDerivedFrom(HxDbEntity::desc()) || found.isErased()) return false;
  if (id != nullptr) *id = found;
  return true;
}

bool Members::add(const long name[2]) {
  // The index decides on duplicates, and items_ grows only when the key was new; the two must hold
  // the same names.
  if (!index_.insert(key(name)).second) return false;
  items_.push_back({{name[0], name[1]}});
  return true;
}

bool Members::remove(const long name[2]) {
  if (index_.erase(key(name)) == 0) return false;
  // The search cannot fail, as the key was in the index. Erasing keeps the order of the rest but
  // takes time linear in the set's size.
  items_.erase(std::find_if(items_.begin(), items_.end(),
                            [&](const Member& m) { return m.name[0] == name[0] && m.name[1] == name[1]; }));
  return true;
}

std::size_t Members::removeAll(const Members& other) {
  std::size_t removed = 0;
  // The index is thinned first and then serves as the filter for items_. Removing B, D and X from
  // A, B, C, D erases two keys, and the filter leaves A, C in order.
  for (const Member& m : other) removed += index_.erase(key(m.name));
  if (removed == 0) return 0;
  std::erase_if(items_, [&](const Member& m) { return index_.count(key(m.name)) == 0; });
  return removed;
}

void Members::clear() {
  items_.clear();
  index_.clear();
}

bool contains(const Members& members, const long name[2]) { return members.contains(name); }

void addMember(Members& members, const long name[2]) { members.add(name); }

void removeMember(Members& members, const long name[2]) { members.remove(name); }

Members& previousSelection() { return store().previous; }

bool freeSet(const hds_name ss) {
  if (findSet(ss) == nullptr) return false;
  store().sets.erase(ss[0]);
  return true;
}

long numSets() { return static_cast<long>(store().sets.size()); }

void resetSets() {
  store().sets.clear();
  store().previous.clear();
}

}  // namespace hoxa::selection

using hoxa::selection::findSet;
using hoxa::selection::Members;

// Without ss a new set is made, empty if ename is null too. With ss that set is changed in place
// and its own name is returned; a null ename leaves it unchanged, and adding a member again still
// gives RTNORM.
extern "C" int hds_ssadd(const hds_name ename, const hds_name ss, hds_name result) {
  if (result == nullptr) return RTERROR;
  if (ename != nullptr && !hoxa::selection::isLiveEntity(ename)) return RTERROR;
  if (ss == nullptr) {
    Members members;
    if (ename != nullptr) hoxa::selection::addMember(members, ename);
    return hoxa::selection::createSet(std::move(members), result) ? RTNORM : RTERROR;
  }
  Members* members = findSet(ss);
  if (members == nullptr) return RTERROR;
  if (ename != nullptr) hoxa::selection::addMember(*members, ename);
  result[0] = ss[0];
  result[1] = ss[1];
  return RTNORM;
}

// Liveness is not asked for, so an entity erased since it was added can still be taken out.
extern "C" int hds_ssdel(const hds_name ename, const hds_name ss) {
  Members* members = findSet(ss);
  if (members == nullptr || ename == nullptr || !hoxa::selection::contains(*members, ename)) return RTERROR;
  hoxa::selection::removeMember(*members, ename);
  return RTNORM;
}

extern "C" int hds_sslength(const hds_name ss, long* length) {
  Members* members = findSet(ss);
  if (members == nullptr || length == nullptr) return RTERROR;
  *length = static_cast<long>(members->size());
  return RTNORM;
}

// index counts from 0 in the order of adding, and removing a member moves the later ones down by
// one. The entity named may have been erased meanwhile.
extern "C" int hds_ssname(const hds_name ss, long index, hds_name entity) {
  Members* members = findSet(ss);
  if (members == nullptr || entity == nullptr || index < 0 || static_cast<size_t>(index) >= members->size()) {
    return RTERROR;
  }
  entity[0] = (*members)[static_cast<size_t>(index)].name[0];
  entity[1] = (*members)[static_cast<size_t>(index)].name[1];
  return RTNORM;
}

// RTERROR covers both an entity that is no member and a name that is no set.
extern "C" int hds_ssmemb(const hds_name ename, const hds_name ss) {
  Members* members = findSet(ss);
  return members != nullptr && ename != nullptr && hoxa::selection::contains(*members, ename) ? RTNORM : RTERROR;
}

extern "C" int hds_ssfree(const hds_name ss) { return hoxa::selection::freeSet(ss) ? RTNORM : RTERROR; }

long hxssNumSets() { return hoxa::selection::numSets(); }
void hxssResetForTests() { hoxa::selection::resetSets(); }
