/*
 * Settles what can be decided only after the entities, blocks and tables are read: the space an
 * entity belongs to, which blocks and references stay, and the names of the layers a viewport
 * freezes. checkDrawing sees only entities already in the drawing's lists, so assignSpaces has to
 * place the loose ones before it runs. Within checkDrawing, duplicate blocks go first, because the
 * name index built next stores positions in the block list, and the reference and cycle checks
 * both look names up in it. Problems are repaired in place and reported as warnings.
 */
#include "dxf/dxf_drawing_checks.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
using NameIndex = std::unordered_map<std::string, std::size_t>;

// Block names spelled out in a cycle warning before the rest is shortened to "...".
constexpr std::size_t kCyclePathNames = 8;

// Hands over whole vectors rather than single entities, so that a visitor can erase from them.
template <class Visit>
void forEachEntityList(Drawing& drawing, Visit visit) {
  visit(drawing.modelSpace);
  visit(drawing.paperSpace);
  for (Block& block : drawing.blocks) visit(block.entities);
}

// The first definition wins and names are compared in upper case: after "Door", a block "DOOR" is
// dropped along with its entities.
void removeDuplicateBlocks(Drawing& drawing, Diagnostics& diagnostics) {
  std::unordered_set<std::string> seen;
  std::vector<Block> unique;
  unique.reserve(drawing.blocks.size());
  for (Block& block : drawing.blocks) {
    if (seen.insert(upperCase(block.name)).second) {
      unique.push_back(std::move(block));
    } else {
      diagnostics.warn(block.line, "second definition of block " + block.name + " skipped");
    }
  }
  drawing.blocks = std::move(unique);
}

// The positions hold only while drawing.blocks keeps its order and size; the later steps change
// the entities inside blocks, not the list itself.
NameIndex indexBlocks(const Drawing& drawing) {
  NameIndex index;
  for (std::size_t i = 0; i < drawing.blocks.size(); ++i) index.emplace(upperCase(drawing.blocks[i].name), i);
  return index;
}

// The block an entity refers to, if it is a reference kind.
std::string* referencedBlock(Entity& entity) {
  if (Insert* insert = entity.as<Insert>()) return &insert->blockName;
  // A dimension with an empty name counts as no reference, whereas the name of an insert is looked
  // up even when empty.
  if (Dimension* dimension = entity.as<Dimension>()) return dimension->blockName.empty() ? nullptr : &dimension->blockName;
  return nullptr;
}

// An insert cannot stay without its block and is erased. A dimension stays and only has its
// unknown name cleared, after which referencedBlock no longer reports it.
void dropBadReferences(Drawing& drawing, const NameIndex& blocks, Diagnostics& diagnostics) {
  forEachEntityList(drawing, [&](std::vector<Entity>& entities) {
    std::erase_if(entities, [&](Entity& entity) {
      std::string* name = referencedBlock(entity);
      if (!name) return false;
      auto found = blocks.find(upperCase(*name));
      const bool isInsert = entity.as<Insert>() != nullptr;
      if (found == blocks.end()) {
        if (isInsert) {
          diagnostics.warn(entity.common.line, entity.common.type + " of undefined block '" + *name + "' skipped");
          return true;
        }
        diagnostics.warn(entity.common.line, entity.common.type + " refers to undefined block '" + *name + "'");
        name->clear();
        return false;
      }
      if (isInsert && drawing.blocks[found->second].layout()) {
        diagnostics.warn(entity.common.line, "INSERT of layout block '" + *name + "' skipped");
        return true;
      }
      return false;
    });
  });
}

// Treats blocks as a graph with an edge for each entity that refers to another block, and removes
// the entities whose edge leads back to a block on the current path. If A inserts B and B inserts
// A, the walk from A reaches B, whose insert of A is dropped while A's insert of B stays.
void breakBlockCycles(Drawing& drawing, const NameIndex& blocks, Diagnostics& diagnostics) {
  struct Edge {
    std::size_t entity;
    std::size_t target;
  };
  const std::size_t count = drawing.blocks.size();
  std::vector<std::vector<Edge>> edges(count);
  for (std::size_t b = 0; b < count; ++b) {
    std::vector<Entity>& entities = drawing.blocks[b].entities;
    for (std::size_t e = 0; e < entities.size(); ++e) {
      if (std::string* name = referencedBlock(entities[e])) {
        auto found = blocks.find(upperCase(*name));
        if (found != blocks.end()) edges[b].push_back(Edge{e, found->second});
      }
    }
  }

  // Depth-first walk with an explicit stack, so that long chains of nested
  // blocks cannot exhaust the call stack.
  enum class Mark : unsigned char { Unvisited, OnPath, Done };
  std::vector<Mark> marks(count, Mark::Unvisited);
  // Positions of the entities to remove, by block. Removal waits for the end of the walk, since
  // erasing earlier would shift the positions stored in edges.
  std::vector<std::vector<std::size_t>> closing(count);
  struct Frame {
    std::size_t block;
    std::size_t nextEdge;
  };
  std::vector<Frame> path;
  for (std::size_t root = 0; root < count; ++root) {
    if (marks[root] != Mark::Unvisited) continue;
    marks[root] = Mark::OnPath;
    path.push_back(Frame{root, 0});
    while (!path.empty()) {
      Frame& frame = path.back();
      // With all its edges followed, a block is Done. A later edge to it cannot close a cycle, so
      // it is neither walked again nor dropped.
      if (frame.nextEdge == edges[frame.block].size()) {
        marks[frame.block] = Mark::Done;
        path.pop_back();
        continue;
      }
      // nextEdge is advanced before the push_back below, which may reallocate path and leave frame
      // dangling.
      const Edge edge = edges[frame.block][frame.nextEdge++];
      if (marks[edge.target] == Mark::OnPath) {
        closing[frame.block].push_back(edge.entity);
        std::string cycle;
        auto start = std::find_if(path.begin(), path.end(), [&](const Frame& f) { return f.block == edge.target; });
        std::size_t shown = 0;
        for (auto it = start; it != path.end(); ++it) {
          // Two blocks give "A -> B -> A"; ten give the first eight names, "... -> " and the name
          // that closes the cycle.
          if (shown++ == kCyclePathNames) {
            cycle += "... -> ";
            break;
          }
          cycle += drawing.blocks[it->block].name + " -> ";
        }
        cycle += drawing.blocks[edge.target].name;
        const Entity& entity = drawing.blocks[frame.block].entities[edge.entity];
        diagnostics.warn(entity.common.line, "block cycle " + cycle + "; " + entity.common.type + " skipped");
      } else if (marks[edge.target] == Mark::Unvisited) {
        marks[edge.target] = Mark::OnPath;
        path.push_back(Frame{edge.target, 0});
      }
    }
  }

  for (std::size_t b = 0; b < count; ++b) {
    if (closing[b].empty()) continue;
    std::vector<Entity>& entities = drawing.blocks[b].entities;
    std::vector<Entity> kept;
    kept.reserve(entities.size());
    // binary_search below needs the positions in ascending order.
    std::sort(closing[b].begin(), closing[b].end());
    for (std::size_t e = 0; e < entities.size(); ++e) {
      if (!std::binary_search(closing[b].begin(), closing[b].end(), e)) kept.push_back(std::move(entities[e]));
    }
    entities = std::move(kept);
  }
}

// Adds the names behind the frozen layer handles to each viewport's list, leaving out names
// already there in any letter case. The map points into the layer table, which must not change
// meanwhile.
void nameFrozenLayers(Drawing& drawing, Diagnostics& diagnostics) {
  std::unordered_map<std::string, const Layer*> layersByHandle;
  for (const Layer& layer : drawing.tables.layers) {
    if (!layer.handle.empty()) layersByHandle.emplace(upperCase(layer.handle), &layer);
  }
  forEachEntityList(drawing, [&](std::vector<Entity>& entities) {
    for (Entity& entity : entities) {
      Viewport* viewport = entity.as<Viewport>();
      if (!viewport) continue;
      for (const std::string& handle : viewport->frozenLayerHandles) {
        auto found = layersByHandle.find(upperCase(handle));
        if (found == layersByHandle.end()) {
          diagnostics.warn(entity.common.line, "viewport freezes unknown layer handle " + handle);
          continue;
        }
        const std::string& name = found->second->name;
        const bool listed = std::any_of(viewport->frozenLayers.begin(), viewport->frozenLayers.end(),
                                        [&](const std::string& known) { return equalsNoCase(known, name); });
        if (!listed) viewport->frozenLayers.push_back(name);
      }
    }
  });
}
}  // namespace

void assignSpaces(Drawing& drawing, std::vector<Entity> entities) {
  std::unordered_map<std::string, const BlockRecord*> records;
  for (const BlockRecord& record : drawing.tables.blockRecords) {
    if (!record.handle.empty()) records.emplace(upperCase(record.handle), &record);
  }
  // Model-space entities stay where they were read, in file order; only
  // paper-space ones move, so that a large drawing is not copied once more.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    Entity& entity = entities[i];
    bool paper = entity.common.paperSpace;
    if (!entity.common.ownerHandle.empty()) {
      auto found = records.find(upperCase(entity.common.ownerHandle));
      if (found != records.end()) {
        // A known owner overrides the entity's own flag. Paper space is matched by prefix, so
        // "*Paper_Space0" counts too; with any other owner the flag stands.
        if (startsWithNoCase(found->second->name, "*Paper_Space")) paper = true;
        if (equalsNoCase(found->second->name, "*Model_Space")) paper = false;
      }
    }
    entity.common.paperSpace = paper;
    if (paper) {
      drawing.paperSpace.push_back(std::move(entity));
    } else {
      // No move until a paper-space entity has left a gap, as an entity must not be moved onto
      // itself. For model, paper, model, the third goes to slot 1.
      if (kept != i) entities[kept] = std::move(entity);
      ++kept;
    }
  }
  entities.erase(entities.begin() + static_cast<std::ptrdiff_t>(kept), entities.end());
  if (drawing.modelSpace.empty()) {
    drawing.modelSpace = std::move(entities);
  } else {
    drawing.modelSpace.insert(drawing.modelSpace.end(), std::make_move_iterator(entities.begin()),
                              std::make_move_iterator(entities.end()));
  }
}

void checkDrawing(Drawing& drawing, Diagnostics& diagnostics) {
  removeDuplicateBlocks(drawing, diagnostics);
  const NameIndex blocks = indexBlocks(drawing);
  // Runs before the cycle search, so that an insert dropped here is not reported again as part of
  // a cycle.
  dropBadReferences(drawing, blocks, diagnostics);
  breakBlockCycles(drawing, blocks, diagnostics);
  nameFrozenLayers(drawing, diagnostics);
}

void reportUnsupported(const std::map<std::string, std::pair<std::size_t, std::size_t>>& kinds,
                       Diagnostics& diagnostics) {
  for (const auto& [type, seen] : kinds) {
    diagnostics.warn(seen.second, type + " is not supported; " + std::to_string(seen.first) +
                                      (seen.first == 1 ? " entity" : " entities") + " kept by type name");
  }
}

}  // namespace hoxa::dxf
