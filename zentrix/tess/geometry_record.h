#pragma once
// The primitives of one display entity in one display mode, as tessellation
// emitted them: positions and normals in single precision (what a display
// list keeps too), and per primitive its OpenGL mode, its vertex range and
// the colour it overrides the entity's colour with, if any. Frames do not
// replay records one by one: the frame batch lays the records of a frame out
// in shared vertex arrays and draws runs of them with one call each.
//
// While a record is being recorded (GeometryRecording), everything the
// tessellation emits through gl_emit.h lands in it instead of in OpenGL.
#include <GL/gl.h>

#include <cstdint>

#include "zentrix/host/host_memory.h"

namespace zentrix {

struct RecordedPrimitive {
  GLenum mode;
  std::uint32_t firstVertex;
  std::uint32_t vertexCount;
  // Set while the capture overrides the entity's colour.
  std::uint32_t ownColor;
  float color[3];
};

class GeometryRecord : public HostAllocated {
 public:
  GeometryRecord();
  ~GeometryRecord();
  GeometryRecord(const GeometryRecord&) = delete;
  GeometryRecord& operator=(const GeometryRecord&) = delete;

  // Unique among the records of a session, never 0: a record made anew gets
  // a new one, so a frame that remembers identifiers sees what changed.
  std::uint32_t id() const { return id_; }
  std::uint32_t vertexCount() const { return vertexCount_; }
  const float* positions() const { return positions_; }
  // Empty when no normal was emitted; otherwise one per vertex, and the
  // first unnormalled() vertices came before the first normal (they take
  // whatever normal is current when they are drawn).
  const float* normals() const { return normals_; }
  std::uint32_t unnormalled() const { return unnormalled_; }
  const RecordedPrimitive* primitives() const { return primitives_; }
  std::uint32_t primitiveCount() const { return primitiveCount_; }
  bool empty() const { return primitiveCount_ == 0; }
  // An allocation failed while recording: the record is incomplete.
  bool failed() const { return failed_; }

  // Issues the primitives through OpenGL's immediate mode, each vertex
  // after its normal, with the overriding colours set and taken back: for a
  // draw outside any frame.
  void drawImmediately() const;

  // Where the frame batch laid the record out last: the batch's own notes.
  mutable std::uint32_t layoutStamp = 0;
  mutable std::uint32_t layoutBase = 0;
  mutable std::uint32_t layoutSubmission = 0;

 private:
  friend class GeometryRecording;

  std::uint32_t id_;
  // One host block holds the primitives, the positions and the normals.
  void* block_ = nullptr;
  const RecordedPrimitive* primitives_ = nullptr;
  const float* positions_ = nullptr;
  const float* normals_ = nullptr;
  std::uint32_t primitiveCount_ = 0;
  std::uint32_t vertexCount_ = 0;
  std::uint32_t unnormalled_ = 0;
  bool failed_ = false;
};

// Gives back the buffers recordings gather in (they grow again when needed).
void releaseGeometryScratch();

// How many records were made so far: one per list recorded.
std::uint32_t geometryRecordsMade();

// Records into the record for the lifetime of the object; recordings do not
// nest. The emit routines of gl_emit.h call the static members. What is
// emitted is gathered in buffers kept from one recording to the next, and
// the record gets it in one block of its exact size when the recording ends.
class GeometryRecording {
 public:
  explicit GeometryRecording(GeometryRecord& record);
  ~GeometryRecording();
  GeometryRecording(const GeometryRecording&) = delete;
  GeometryRecording& operator=(const GeometryRecording&) = delete;

  static bool active() { return current_ != nullptr; }
  static void begin(GLenum mode);
  static void end();
  static void vertex(double x, double y, double z);
  static void normal(double x, double y, double z);
  // The colour of the primitives emitted from now on, until restoreColor.
  static void overrideColor(const float rgb[3]);
  // Back to the entity's colour and to the normal current before the first
  // override (what popping OpenGL's current attributes does).
  static void restoreColor();
  // The override in force, if any.
  static const float* overridingColor();

 private:
  static GeometryRecording* current_;

  GeometryRecord& record_;
  bool failed_ = false;
  std::uint32_t unnormalled_ = 0;
  bool normalSeen_ = false;
  float normal_[3] = {0.0F, 0.0F, 1.0F};
  bool colorOverridden_ = false;
  float color_[3] = {1.0F, 1.0F, 1.0F};
  bool savedNormalSeen_ = false;
  float savedNormal_[3] = {0.0F, 0.0F, 1.0F};
  bool inPrimitive_ = false;
  GLenum mode_ = GL_POINTS;
  std::uint32_t primitiveStart_ = 0;
};

}  // namespace zentrix
