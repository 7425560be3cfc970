#pragma once
// Bringing the scene's display lists up to date for the current mode, with
// the wait cursor showing: entities whose host entity is gone are purged,
// stale lists rebuilt. Nothing while a frame or another rebuild holds the
// view suspended.
namespace zentrix {

void rebuildDisplayLists();

}  // namespace zentrix
