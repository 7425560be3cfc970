/*
 * Gathers emitted primitives in buffers shared by all recordings and packs them into one block per
 * record. The constructor of a recording makes it the current one and empties the buffers; begin,
 * normal, vertex, end and the colour calls act on it, and its destructor copies the result into
 * the record. Apart from active and overridingColor, the static calls need a current recording, as
 * they use it without asking. A failed allocation marks the record as failed and leaves it without
 * primitives.
 */
#include "zentrix/tess/geometry_record.h"

#include <cstring>

#include "hoxa/memory.h"
#include "zentrix/debug_check.h"
#include "zentrix/host/host_buffer.h"

namespace zentrix {
namespace {

std::uint32_t lastRecordId = 0;
std::uint32_t recordsMade = 0;

// What the recording in progress gathered.
struct Gathered {
  HostBuffer<float> positions;
  HostBuffer<float> normals;
  HostBuffer<RecordedPrimitive> primitives;
};

Gathered& gathered() {
  static Gathered buffers;
  return buffers;
}

}  // namespace

GeometryRecording* GeometryRecording::current_ = nullptr;

// Steps over 0 when the counter wraps: after 4294967295 the next identifier is 1.
GeometryRecord::GeometryRecord() : id_(++lastRecordId == 0 ? ++lastRecordId : lastRecordId) { ++recordsMade; }

GeometryRecord::~GeometryRecord() { hoxa_free(block_); }

std::uint32_t geometryRecordsMade() { return recordsMade; }

// Belongs between recordings: an open one has its vertices only in these buffers until its
// destructor copies them.
void releaseGeometryScratch() {
  Gathered& g = gathered();
  g.positions.release();
  g.normals.release();
  g.primitives.release();
}

void GeometryRecord::drawImmediately() const {
  const float* n = normals();
  GLfloat entityColor[4] = {1, 1, 1, 1};
  for (std::uint32_t p = 0; p < primitiveCount_; ++p) {
    const RecordedPrimitive& primitive = primitives_[p];
    if (primitive.ownColor != 0) {
      // Read back with four components because glColor3fv sets alpha to 1; the glColor4fv after
      // the primitive returns the entity's alpha too.
      glGetFloatv(GL_CURRENT_COLOR, entityColor);
      glColor3fv(primitive.color);
    }
    glBegin(primitive.mode);
    for (std::uint32_t v = primitive.firstVertex; v < primitive.firstVertex + primitive.vertexCount; ++v) {
      // Below unnormalled_ the array holds only placeholders, which must not replace the current
      // normal.
      if (n != nullptr && v >= unnormalled_) glNormal3fv(n + 3 * v);
      glVertex3fv(positions_ + 3 * v);
    }
    glEnd();
    if (primitive.ownColor != 0) glColor4fv(entityColor);
  }
}

GeometryRecording::GeometryRecording(GeometryRecord& record) : record_(record) {
  ZX_DEBUG_CHECK(current_ == nullptr, "a geometry record was recorded while another is open");
  current_ = this;
  Gathered& g = gathered();
  g.positions.clear();
  g.normals.clear();
  g.primitives.clear();
}

GeometryRecording::~GeometryRecording() {
  // Closes a primitive left open so that its vertices are not lost. This has to come before
  // current_ is cleared, since end() works through it.
  if (inPrimitive_) end();
  current_ = nullptr;
  const Gathered& g = gathered();
  const std::size_t primitiveBytes = g.primitives.size() * sizeof(RecordedPrimitive);
  const std::size_t positionBytes = g.positions.size() * sizeof(float);
  const std::size_t normalBytes = g.normals.size() * sizeof(float);
  GeometryRecord& record = record_;
  // The old block goes and the fields are cleared before anything can fail, so the early returns
  // below leave an empty record and no pointers into freed memory.
  hoxa_free(record.block_);
  record.block_ = nullptr;
  record.primitives_ = nullptr;
  record.positions_ = record.normals_ = nullptr;
  record.primitiveCount_ = record.vertexCount_ = 0;
  record.unnormalled_ = unnormalled_;
  record.failed_ = failed_;
  if (failed_ || primitiveBytes == 0) return;
  // With four-byte fields, one triangle with normals takes 28 bytes for the primitive and 36 each
  // for positions and normals, 100 in all.
  auto* block = static_cast<unsigned char*>(hoxa_malloc(primitiveBytes + positionBytes + normalBytes));
  if (block == nullptr) {
    record.failed_ = true;
    return;
  }
  // Primitives first: their alignment is the strictest.
  std::memcpy(block, g.primitives.data(), primitiveBytes);
  std::memcpy(block + primitiveBytes, g.positions.data(), positionBytes);
  if (normalBytes != 0) std::memcpy(block + primitiveBytes + positionBytes, g.normals.data(), normalBytes);
  record.block_ = block;
  record.primitives_ = reinterpret_cast<const RecordedPrimitive*>(block);
  record.positions_ = reinterpret_cast<const float*>(block + primitiveBytes);
  record.normals_ = normalBytes != 0 ? reinterpret_cast<const float*>(block + primitiveBytes + positionBytes) : nullptr;
  record.primitiveCount_ = static_cast<std::uint32_t>(g.primitives.size());
  record.vertexCount_ = static_cast<std::uint32_t>(g.positions.size() / 3);
}

void GeometryRecording::begin(GLenum mode) {
  GeometryRecording& r = *current_;
  r.inPrimitive_ = true;
  r.mode_ = mode;
  r.primitiveStart_ = static_cast<std::uint32_t>(gathered().positions.size() / 3);
}

void GeometryRecording::end() {
  GeometryRecording& r = *current_;
  r.inPrimitive_ = false;
  Gathered& g = gathered();
  const std::uint32_t count = static_cast<std::uint32_t>(g.positions.size() / 3) - r.primitiveStart_;
  // A begin and end without vertices leaves no primitive. The colour is read here and not in
  // begin, so the override in force at the end colours the whole primitive.
  if (count == 0) return;
  RecordedPrimitive primitive{r.mode_, r.primitiveStart_, count, r.colorOverridden_ ? 1U : 0U,
                              {r.color_[0], r.color_[1], r.color_[2]}};
  if (!g.primitives.push(primitive)) r.failed_ = true;
}

void GeometryRecording::vertex(double x, double y, double z) {
  GeometryRecording& r = *current_;
  Gathered& g = gathered();
  const float p[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  if (!g.positions.append(p, 3)) {
    r.failed_ = true;
    return;
  }
  if (!r.normalSeen_) {
    ++r.unnormalled_;
    return;
  }
  // From the first normal on, each vertex adds one, repeating the last normal set, which keeps
  // both arrays the same length.
  if (!g.normals.append(r.normal_, 3)) r.failed_ = true;
}

void GeometryRecording::normal(double x, double y, double z) {
  GeometryRecording& r = *current_;
  Gathered& g = gathered();
  r.normal_[0] = static_cast<float>(x);
  r.normal_[1] = static_cast<float>(y);
  r.normal_[2] = static_cast<float>(z);
  if (r.normalSeen_) return;
  r.normalSeen_ = true;
  // The vertices before the first normal keep a place in the normals, so
  // that normals and positions share their indices.
  const float none[3] = {0.0F, 0.0F, 1.0F};
  // With two vertices before the first normal this adds six floats, so the normal of vertex 2
  // starts at float 6, as its position does.
  for (std::uint32_t v = 0; v < r.unnormalled_; ++v) {
    if (!g.normals.append(none, 3)) r.failed_ = true;
  }
}

void GeometryRecording::overrideColor(const float rgb[3]) {
  GeometryRecording& r = *current_;
  // A second override without a restore keeps the normal saved by the first, so restoreColor goes
  // back to before both.
  if (!r.colorOverridden_) {
    r.savedNormalSeen_ = r.normalSeen_;
    for (int i = 0; i < 3; ++i) r.savedNormal_[i] = r.normal_[i];
  }
  r.colorOverridden_ = true;
  for (int i = 0; i < 3; ++i) r.color_[i] = rgb[i];
}

void GeometryRecording::restoreColor() {
  GeometryRecording& r = *current_;
  // Without an override the saved normal is a leftover or the default and must not replace the
  // current one.
  if (!r.colorOverridden_) return;
  r.colorOverridden_ = false;
  // A normal set under the override goes with it, as popping the current
  // attributes takes it back; before any normal there is nothing to restore.
  if (r.savedNormalSeen_) {
    for (int i = 0; i < 3; ++i) r.normal_[i] = r.savedNormal_[i];
  }
}

const float* GeometryRecording::overridingColor() {
  // The pointer leads into the open recording: it shows later overrides as well and is good only
  // until that recording ends.
  if (current_ == nullptr || !current_->colorOverridden_) return nullptr;
  return current_->color_;
}

}  // namespace zentrix
