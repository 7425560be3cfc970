#pragma once
// Where selection sets live: by number, each an ordered list of entity names.
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

#include "hoxa/db_object_id.h"
#include "hoxa/hds.h"

namespace hoxa::selection {

// An entity as a set holds it.
struct Member {
  long name[2];
};

// The members in the order they were added, with a hash index beside them so
// that "ALL" over a large drawing stays linear in the number of entities.
class Members {
 public:
  using const_iterator = std::vector<Member>::const_iterator;

  bool contains(const long name[2]) const { return index_.count(key(name)) != 0; }
  // False when the entity is a member already.
  bool add(const long name[2]);
  // False when the entity was no member.
  bool remove(const long name[2]);
  // Removes every member of other in one pass; how many went.
  std::size_t removeAll(const Members& other);
  void clear();

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const Member& operator[](std::size_t i) const { return items_[i]; }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  struct Key {
    long first;
    long second;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      return std::hash<long>()(k.first) * 31u ^ std::hash<long>()(k.second);
    }
  };
  static Key key(const long name[2]) { return {name[0], name[1]}; }

  std::vector<Member> items_;
  std::unordered_set<Key, KeyHash> index_;
};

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
