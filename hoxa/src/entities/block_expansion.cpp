/*
 * Keeps nested blocks from expanding without end, and finds the blocks that go past the limits.
 * While a block is expanded, a BlockVisit puts it on the chain of a shared BlockWalk and takes it
 * off when destroyed, and spend() counts entities against one total for the whole outermost block.
 * Separately, blocksBeyondLimits reads the block table, works out depth and expanded size from the
 * inside out, and lists the blocks placed in layouts that exceed a limit.
 */
#include "entities/block_expansion.h"

#include <algorithm>
#include <map>
#include <set>

#include "hoxa/commandline.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_dimension.h"

namespace hoxa::entities {
namespace {

// The block a reference or a dimension places, or null.
HxDbObjectId placedBlock(const HxDbEntity& entity) {
  if (const HxDbBlockReference* reference = HxDbBlockReference::cast(&entity)) return reference->blockTableRecord();
  if (const HxDbDimension* dimension = HxDbDimension::cast(&entity)) return dimension->dimBlockId();
  return HxDbObjectId::kNull;
}

std::string blockName(HxDbObjectId blockId) {
  HxDbBlockTableRecord* block = nullptr;
  // A block that cannot be opened, a null id among them, is named "?" so that a message can still
  // be printed.
  if (hxdbOpenObject(block, blockId, HxDb::kForRead) != Hoxa::eOk) return "?";
  const char* name = nullptr;
  block->getName(name);
  std::string result = name != nullptr ? name : "";
  block->close();
  return result;
}

// Each block is reported once a session, however often it is redrawn.
void reportOnce(HxDbObjectId blockId, const std::string& what) {
  // The key is the block together with the message, so one block can be reported once for its
  // depth and once for its size.
  static std::set<std::pair<HxDbObjectId, std::string>> reported;
  if (!reported.insert({blockId, what}).second) return;
  hds_printf("\nBlock %s %s; the rest of it is left out.", blockName(blockId).c_str(), what.c_str());
}

}  // namespace

// Drawing and measuring each have a walk of their own, so measuring a block in the middle of a
// drawing neither sees the drawing's chain nor uses up its count.
BlockWalk& BlockWalk::drawing() {
  static BlockWalk walk;
  return walk;
}

BlockWalk& BlockWalk::measuring() {
  static BlockWalk walk;
  return walk;
}

BlockVisit::BlockVisit(BlockWalk& walk, HxDbObjectId blockId) : walk_(walk), block_(blockId) {
  std::vector<HxDbObjectId>& chain = walk_.chain_;
  // An empty chain means a new outermost block, so the count starts again; nested visits go on
  // adding to it.
  if (chain.empty()) walk_.spent_ = 0;
  // A block already on the chain contains itself. The visit is not entered, which ends the cycle
  // without a message.
  if (std::find(chain.begin(), chain.end(), blockId) != chain.end()) return;
  if (walk_.spent_ >= HxDbBlockReference::kMaxExpansion) return;
  if (chain.size() >= static_cast<size_t>(HxDbBlockReference::kMaxNesting)) {
    // The message names the outermost block of the chain, not the one that was refused.
    reportOnce(chain.front(), "is nested deeper than " + std::to_string(HxDbBlockReference::kMaxNesting) + " blocks");
    return;
  }
  chain.push_back(blockId);
  entered_ = true;
}

BlockVisit::~BlockVisit() {
  // A visit that was refused pushed nothing and must pop nothing. Visits have to end in the
  // reverse order of their start, as nested scopes do, or the wrong block is taken off.
  if (entered_) walk_.chain_.pop_back();
}

// Call it once for each entity, and only inside an entered visit, because the report needs a block
// at the front of the chain. With a limit of 3, three calls return true and the fourth returns
// false.
bool BlockVisit::spend() {
  if (walk_.spent_ >= HxDbBlockReference::kMaxExpansion) return false;
  if (++walk_.spent_ < HxDbBlockReference::kMaxExpansion) return true;
  reportOnce(walk_.chain_.front(),
             "expands to more than " + std::to_string(HxDbBlockReference::kMaxExpansion) + " entities");
  return true;
}

std::vector<BlockBeyondLimits> blocksBeyondLimits(HxDbDatabase* database) {
  std::vector<BlockBeyondLimits> found;
  if (database == nullptr) return found;
  // Each block's own entities and the blocks it places, once per placing.
  struct Node {
    int64_t own = 0;
    std::vector<HxDbObjectId> placed;
  };
  std::map<HxDbObjectId, Node> nodes;
  std::vector<HxDbObjectId> placedByLayouts;
  HxDbBlockTable* table = nullptr;
  if (database->getBlockTable(table, HxDb::kForRead) != Hoxa::eOk) return found;
  HxDbSymbolTableIterator* records = nullptr;
  if (table->newIterator(records) == Hoxa::eOk) {
    for (; !records->done(); records->step()) {
      HxDbBlockTableRecord* record = nullptr;
      if (records->getRecord(record, HxDb::kForRead) != Hoxa::eOk) continue;
      const bool layout = record->isLayout();
      // The reference stays valid while further nodes are added, since a std::map does not move
      // its elements.
      Node& node = nodes[record->objectId()];
      HxDbBlockTableRecordIterator* it = nullptr;
      if (record->newIterator(it) == Hoxa::eOk) {
        for (; !it->done(); it->step()) {
          HxDbEntity* entity = nullptr;
          if (it->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
          ++node.own;
          const HxDbObjectId placed = placedBlock(*entity);
          // What a layout places is kept apart as the list of blocks to judge at the end. A
          // layout's own node therefore has no children.
          if (!placed.isNull()) (layout ? placedByLayouts : node.placed).push_back(placed);
          entity->close();
        }
        delete it;
      }
      record->close();
    }
    delete records;
  }
  table->close();

  // Depth and expanded size of every block, bottom up without recursion; a
  // block met again on the way down (a cycle) adds nothing, as when drawn.
  const int64_t cap = HxDbBlockReference::kMaxExpansion + 1;
  struct Measure {
    int depth = 0;
    int64_t size = 0;
  };
  std::map<HxDbObjectId, Measure> measured;
  std::set<HxDbObjectId> open;
  for (const auto& [start, unused] : nodes) {
    if (measured.count(start) != 0) continue;
    // Each stack entry is a block and the index of its next child to look at; open holds the
    // blocks now on the stack.
    std::vector<std::pair<HxDbObjectId, size_t>> stack{{start, 0}};
    open.insert(start);
    while (!stack.empty()) {
      auto& [id, next] = stack.back();
      const Node& node = nodes[id];
      if (next < node.placed.size()) {
        // The index is advanced before push_back, which can move the stack and leave id and next
        // dangling. That is why the loop continues right after it.
        const HxDbObjectId child = node.placed[next++];
        if (nodes.count(child) != 0 && measured.count(child) == 0 && open.insert(child).second) {
          stack.push_back({child, 0});
        }
        continue;
      }
      // By now each child is measured, still open in a cycle, or not in the table, and only
      // measured ones count. A block with 2 entities of its own that places a block of size 3
      // twice gets size 2 + 3 + 3 = 8 and depth 2.
      Measure m{1, node.own};
      for (const HxDbObjectId& child : node.placed) {
        auto done = measured.find(child);
        if (done == measured.end()) continue;
        m.depth = std::max(m.depth, done->second.depth + 1);
        // Capping at each addition keeps the sum from overflowing when every level places the next
        // one several times.
        m.size = std::min(cap, m.size + done->second.size);
      }
      measured[id] = m;
      open.erase(id);
      stack.pop_back();
    }
  }

  std::set<HxDbObjectId> listed;
  for (const HxDbObjectId& id : placedByLayouts) {
    auto it = measured.find(id);
    // A block placed many times in layouts is judged once.
    if (it == measured.end() || !listed.insert(id).second) continue;
    const Measure& m = it->second;
    // A depth of exactly kMaxNesting is still within the limit. A block past both limits gets two
    // entries.
    if (m.depth > HxDbBlockReference::kMaxNesting) {
      found.push_back({blockName(id), "nested " + std::to_string(m.depth) + " blocks deep"});
    }
    if (m.size >= cap) {
      found.push_back(
          {blockName(id), "expands to more than " + std::to_string(HxDbBlockReference::kMaxExpansion) + " entities"});
    }
  }
  return found;
}

}  // namespace hoxa::entities
