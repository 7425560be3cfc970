#pragma once
// Frames draw the scene's geometry in a few large draw calls instead of one
// small list per entity. While a frame walks the scene, each display entity
// hands its geometry record over with the colour, lighting and placement it
// is drawn in; at the end of the walk the batch lays the records out in
// shared vertex arrays, in the walk's order, and draws every run of
// consecutive primitives that share their kind, colour, lighting and
// placement with one call. The layout is kept: a frame that hands over the
// same records in the same states (a steady frame, a frame of the
// manipulation loop) only draws again.
//
// The picture is the one the per-entity lists gave: the order of the walk is
// kept, colours and placements are those current at each entity's turn, and
// vertices emitted before any normal take the normal left by the entity
// drawn before.
#include <cstdint>

namespace zentrix {

class GeometryRecord;

// Lighting of a submitted record: left as it is, or switched off or on.
enum class FrameLighting : std::int8_t { kUnchanged = -1, kOff = 0, kOn = 1 };

// The walk of one frame; every submission between the two is batched.
void beginFrameBatch();
void endFrameBatch();
bool frameBatchCollecting();

// Draws the record in the colour given (the entity's, unless the record
// overrides it) with the lighting given; outside a frame walk at once.
void submitGeometry(const GeometryRecord& record, const float rgb[3], FrameLighting lighting);

// The model-view operations a block reference or dimension draws its block
// under: applied to OpenGL at once (the tessellation of a block built during
// the walk reads them) and remembered for the records submitted under them.
void pushFrameTransform();
void multiplyFrameTransform(const double columnOrder[16]);
void translateFrameTransform(double x, double y, double z);
void popFrameTransform();

// Frees a record that is no longer an entity's; one handed over in the
// frame being walked goes when the walk ends.
void retireGeometryRecord(GeometryRecord* record);

// Forgets the kept layout: for a context that goes, and in tests.
void releaseFrameBatch();

// What the last frame drew, for benchmarks and tests.
struct FrameBatchStatistics {
  std::uint32_t records = 0;
  std::uint32_t vertices = 0;
  std::uint32_t indices = 0;
  std::uint32_t runs = 0;
  // The layout was made anew for the last frame.
  bool laidOut = false;
};
FrameBatchStatistics frameBatchStatistics();

}  // namespace zentrix
