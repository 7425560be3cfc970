#pragma once
// Which display class a host entity gets. The three admission paths ask in
// slightly different orders; markers of polylines, sequences and blocks get
// none, and a block begin makes its path skip everything up to the block end.
#include <cstdint>

class HxDbEntity;

namespace zentrix {

class DisplayEntity;

enum class DispatchPath : int {
  byIdentifier = 0,
  openEntity = 1,
  blockChild = 2,
};

struct DispatchResult {
  // Null when the entity gets no display entity (or storage was refused).
  DisplayEntity* display = nullptr;
  // Kinds too costly to tessellate while the host holds them open are built
  // later, except when admitted by identifier.
  bool lazy = false;
};

// depth is the path's block nesting counter, changed by block markers.
DispatchResult dispatchEntity(const HxDbEntity& entity, DispatchPath path, std::int32_t& depth);

}  // namespace zentrix
