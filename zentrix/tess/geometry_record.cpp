#include "zentrix/tess/geometry_record.h"

#include "zentrix/debug_check.h"

namespace zentrix {
namespace {

std::uint32_t lastRecordId = 0;
std::uint32_t recordsMade = 0;

}  // namespace

GeometryRecording* GeometryRecording::current_ = nullptr;

GeometryRecord::GeometryRecord() : id_(++lastRecordId == 0 ? ++lastRecordId : lastRecordId) { ++recordsMade; }

std::uint32_t geometryRecordsMade() { return recordsMade; }

void GeometryRecord::drawImmediately() const {
  const float* n = normals();
  GLfloat entityColor[4] = {1, 1, 1, 1};
  for (std::size_t p = 0; p < primitives_.size(); ++p) {
    const RecordedPrimitive& primitive = primitives_[p];
    if (primitive.ownColor != 0) {
      glGetFloatv(GL_CURRENT_COLOR, entityColor);
      glColor3fv(primitive.color);
    }
    glBegin(primitive.mode);
    for (std::uint32_t v = primitive.firstVertex; v < primitive.firstVertex + primitive.vertexCount; ++v) {
      if (n != nullptr && v >= unnormalled_) glNormal3fv(n + 3 * v);
      glVertex3fv(positions_.data() + 3 * v);
    }
    glEnd();
    if (primitive.ownColor != 0) glColor4fv(entityColor);
  }
}

GeometryRecording::GeometryRecording(GeometryRecord& record) : record_(record) {
  ZX_DEBUG_CHECK(current_ == nullptr, "a geometry record was recorded while another is open");
  current_ = this;
}

GeometryRecording::~GeometryRecording() {
  if (inPrimitive_) end();
  record_.positions_.shrinkToFit();
  record_.normals_.shrinkToFit();
  record_.primitives_.shrinkToFit();
  current_ = nullptr;
}

void GeometryRecording::begin(GLenum mode) {
  GeometryRecording& r = *current_;
  r.inPrimitive_ = true;
  r.mode_ = mode;
  r.primitiveStart_ = r.record_.vertexCount();
}

void GeometryRecording::end() {
  GeometryRecording& r = *current_;
  r.inPrimitive_ = false;
  GeometryRecord& record = r.record_;
  const std::uint32_t count = record.vertexCount() - r.primitiveStart_;
  if (count == 0) return;
  RecordedPrimitive primitive{r.mode_, r.primitiveStart_, count, r.colorOverridden_ ? 1U : 0U,
                              {r.color_[0], r.color_[1], r.color_[2]}};
  if (!record.primitives_.push(primitive)) record.failed_ = true;
}

void GeometryRecording::vertex(double x, double y, double z) {
  GeometryRecording& r = *current_;
  GeometryRecord& record = r.record_;
  const float p[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  if (!record.positions_.append(p, 3)) {
    record.failed_ = true;
    return;
  }
  if (!r.normalSeen_) {
    ++record.unnormalled_;
    return;
  }
  if (!record.normals_.append(r.normal_, 3)) record.failed_ = true;
}

void GeometryRecording::normal(double x, double y, double z) {
  GeometryRecording& r = *current_;
  GeometryRecord& record = r.record_;
  r.normal_[0] = static_cast<float>(x);
  r.normal_[1] = static_cast<float>(y);
  r.normal_[2] = static_cast<float>(z);
  if (r.normalSeen_) return;
  r.normalSeen_ = true;
  // The vertices before the first normal keep a place in the normals, so
  // that normals and positions share their indices.
  const float none[3] = {0.0F, 0.0F, 1.0F};
  for (std::uint32_t v = 0; v < record.unnormalled_; ++v) {
    if (!record.normals_.append(none, 3)) record.failed_ = true;
  }
}

void GeometryRecording::overrideColor(const float rgb[3]) {
  GeometryRecording& r = *current_;
  if (!r.colorOverridden_) {
    r.savedNormalSeen_ = r.normalSeen_;
    for (int i = 0; i < 3; ++i) r.savedNormal_[i] = r.normal_[i];
  }
  r.colorOverridden_ = true;
  for (int i = 0; i < 3; ++i) r.color_[i] = rgb[i];
}

void GeometryRecording::restoreColor() {
  GeometryRecording& r = *current_;
  if (!r.colorOverridden_) return;
  r.colorOverridden_ = false;
  // A normal set under the override goes with it, as popping the current
  // attributes takes it back; before any normal there is nothing to restore.
  if (r.savedNormalSeen_) {
    for (int i = 0; i < 3; ++i) r.normal_[i] = r.savedNormal_[i];
  }
}

const float* GeometryRecording::overridingColor() {
  if (current_ == nullptr || !current_->colorOverridden_) return nullptr;
  return current_->color_;
}

}  // namespace zentrix
