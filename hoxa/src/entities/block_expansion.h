#pragma once
// How far block references are followed when they are drawn or measured.
//
// A reference draws its block, whose references draw theirs, and so on: a
// few kilobytes of blocks can nest thousands deep or expand to millions of
// entities. Each walk (drawing, measuring) keeps the chain of blocks being
// entered and a budget of entities for the outermost reference: a block met
// again inside itself, one nested deeper than HxDbBlockReference::kMaxNesting
// and everything past HxDbBlockReference::kMaxExpansion entities are left
// out, and each block cut short that way is reported once on the text screen.
#include <cstdint>
#include <string>
#include <vector>

#include "hoxa/db_object_id.h"

class HxDbDatabase;

namespace hoxa::entities {

class BlockWalk {
 public:
  BlockWalk() = default;
  BlockWalk(const BlockWalk&) = delete;
  BlockWalk& operator=(const BlockWalk&) = delete;

  // The walk of drawing and the walk of measuring extents.
  static BlockWalk& drawing();
  static BlockWalk& measuring();

 private:
  friend class BlockVisit;
  std::vector<HxDbObjectId> chain_;
  int64_t spent_ = 0;
};

// Entering one block of a walk for as long as it lives.
class BlockVisit {
 public:
  BlockVisit(BlockWalk& walk, HxDbObjectId blockId);
  ~BlockVisit();
  BlockVisit(const BlockVisit&) = delete;
  BlockVisit& operator=(const BlockVisit&) = delete;

  // false when the block is not entered (a cycle, too deep, budget spent).
  bool entered() const { return entered_; }
  // Counts one entity of the block; false once the outermost reference's
  // budget is spent, when the rest is left out.
  bool spend();

 private:
  BlockWalk& walk_;
  HxDbObjectId block_;
  bool entered_ = false;
};

// What following a drawing's block references takes, for hoxa --info: the
// blocks that model or paper space place which nest deeper than the limit
// or expand past the budget, each with why.
struct BlockBeyondLimits {
  std::string name;
  std::string why;
};
std::vector<BlockBeyondLimits> blocksBeyondLimits(HxDbDatabase* database);

}  // namespace hoxa::entities
