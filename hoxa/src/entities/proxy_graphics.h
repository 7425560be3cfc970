#pragma once
// Proxy graphics: the picture a drawing file keeps of an entity whose own
// data only the application that made it can read. It is a little-endian
// stream: a header (total size in bytes, number of commands), then the
// commands, each with its size in bytes (header included) and its type —
// geometry (circles, arcs, polylines, polygons, meshes, shells, texts,
// infinite lines), traits for what follows (colour, layer, linetype, marker,
// fill, linetype scale) and model transforms pushed and popped around parts.
//
// Every length and count comes from the file, so each is held against the
// bytes that are left before anything is read or allocated for it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "hoxa/db_object_id.h"
#include "hoxa/gi_drawing.h"

namespace hoxa::entities {

// Layer and linetype commands name their record by its place in its table.
// Null when there is no table or no record at that place.
struct ProxyTables {
  std::function<HxDbObjectId(uint32_t)> layerAt;
  std::function<HxDbObjectId(uint32_t)> linetypeAt;
};

struct ProxyGraphicsOutcome {
  std::size_t commandsRead = 0;
  // Empty when the graphics were read to their end; otherwise why reading
  // stopped ("command 3 (polyline) counts 900 points but holds 2").
  std::string fault;
  bool aborted = false;  // the context asked to stop
};

// Draws the commands in order through the context. Commands of other types
// are stepped over by their size; reading stops at the first that does not
// fit, and what came before it stays drawn. Traits the graphics set are put
// back to what the context had before when they end.
ProxyGraphicsOutcome drawProxyGraphics(const std::uint8_t* data, std::size_t size, HxGiDrawContext& context,
                                       const ProxyTables& tables);

// Reads the graphics without drawing them: the fault, empty when none.
std::string proxyGraphicsFault(const std::uint8_t* data, std::size_t size);

}  // namespace hoxa::entities
