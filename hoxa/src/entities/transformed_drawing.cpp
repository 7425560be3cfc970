/*
 * Draws a block's entities, or whatever a callback draws, through a matrix into an existing draw
 * context. A wrapping context hands out a geometry sink that moves each primitive and passes it to
 * the outer sink, while attribute calls go straight to the outer context's own attribute sink. An
 * entity that draws another block inside this one wraps the context again, so matrices apply
 * innermost first. Because the attribute sink and the running placement scale are shared across
 * those levels, the block walk saves them on entry and puts them back on leaving, even when an
 * entity throws.
 */
#include "entities/transformed_drawing.h"

#include "db/db_internal.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "db/closed_on_exit.h"
#include "entities/block_expansion.h"
#include "entities/entity_support.h"
#include "hoxa/db_attributes.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_layer_table.h"

namespace hoxa::entities {
namespace {

// A geometry sink that moves everything through a transform into another sink.
class TransformedGeometry : public HxGiGeometrySink {
 public:
  // Keeps references to the outer context and its sink but its own copy of the matrix, so the
  // outer context must outlive this object and its geometry() must not be null.
  TransformedGeometry(const HxGiDrawContext& outer, const HxGeMatrix3d& transform)
      : outer_(outer), sink_(*outer.geometry()), m_(transform) {}

  // The box is the block's, not the drawing's; the hint is not passed on.
  void setExtents(const HxGePoint3d*) override {}
  void startSection(int32_t kind) override { sink_.startSection(kind); }
  void endSection(int32_t kind) override { sink_.endSection(kind); }

  int circle(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3) override {
    const HxGeVector3d normal = (p2 - p1).crossProduct(p3 - p1);
    // A non-negative plane scale means circles in this plane stay circles, so moving the three
    // points is enough. A negative one sends the circle to circleThrough, which draws it as
    // chords.
    if (planeScale(m_, normal) >= 0.0) return sink_.circle(m_ * p1, m_ * p2, m_ * p3);
    return circleThrough(p1, p2, p3, true);
  }
  int circle(const HxGePoint3d& center, double radius, const HxGeVector3d& normal) override {
    HxGeVector3d x;
    HxGeVector3d y;
    ocsAxes(normal, x, y);
    const double scale = planeScale(m_, normal);
    // With a plane scale of 3, a radius of 2 goes out as 6. The normal is rebuilt from the moved
    // axes because a normal moved like an ordinary vector need not stay perpendicular to the plane
    // under uneven scaling.
    if (scale >= 0.0) return sink_.circle(m_ * center, radius * scale, movedNormal(x, y));
    return sampledArc(center, radius, x, y, kTwoPi);
  }
  int circularArc(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3, int kind) override {
    const HxGeVector3d normal = (p2 - p1).crossProduct(p3 - p1);
    if (planeScale(m_, normal) >= 0.0) return sink_.circularArc(m_ * p1, m_ * p2, m_ * p3, kind);
    return circleThrough(p1, p2, p3, false);
  }
  int circularArc(const HxGePoint3d& center, double radius, const HxGeVector3d& normal,
                  const HxGeVector3d& startVector, double sweep, int kind) override {
    const HxGeVector3d n = unitNormal(normal);
    // The start vector is flattened into the arc's plane. If nothing usable is left, because it
    // was zero, parallel to the normal or not finite, an arbitrary axis of the plane takes its
    // place.
    HxGeVector3d x = startVector - n * startVector.dotProduct(n);
    if (!(x.length() > 0.0) || !allFinite(x)) x = hxgeArbitraryXAxis(n);
    x = x.normal();
    const HxGeVector3d y = n.crossProduct(x);
    const double scale = planeScale(m_, n);
    if (scale >= 0.0) {
      // The sweep needs no sign change under mirroring, since the rebuilt normal turns over
      // instead. Mirroring X takes x to (-1,0,0) and leaves y at (0,1,0), so the normal becomes
      // (0,0,-1), and a positive turn about it still runs from the moved x towards the moved y.
      return sink_.circularArc(m_ * center, radius * scale, movedNormal(x, y), m_.applyToVector(x), sweep, kind);
    }
    return sampledArc(center, radius, x, y, sweep);
  }
  int polyline(int32_t count, const HxGePoint3d* points) override {
    std::vector<HxGePoint3d> moved = movedPoints(count, points);
    return sink_.polyline(static_cast<int32_t>(moved.size()), moved.empty() ? nullptr : moved.data());
  }
  int polygon(int32_t count, const HxGePoint3d* points) override {
    std::vector<HxGePoint3d> moved = movedPoints(count, points);
    return sink_.polygon(static_cast<int32_t>(moved.size()), moved.empty() ? nullptr : moved.data());
  }
  int mesh(int32_t rows, int32_t columns, const HxGePoint3d* vertices, const void* edgeData, const void* faceData,
           const HxGiVertexData* vertexData) override {
    // The product is taken in 64 bits because 65536 rows by 65536 columns would not fit in 32.
    // Empty or oversized grids return 0 without reaching the sink.
    const int64_t count = static_cast<int64_t>(rows) * columns;
    if (rows <= 0 || columns <= 0 || count > INT32_MAX) return 0;
    std::vector<HxGePoint3d> moved = movedPoints(static_cast<int32_t>(count), vertices);
    return sink_.mesh(rows, columns, moved.empty() ? nullptr : moved.data(), edgeData, faceData, vertexData);
  }
  int shell(int32_t numVertices, const HxGePoint3d* vertices, int32_t faceListSize, const int32_t* faceList,
            const void* edgeData, const void* faceData, const HxGiVertexData* vertexData) override {
    std::vector<HxGePoint3d> moved = movedPoints(numVertices, vertices);
    std::vector<HxGeVector3d> normals;
    HxGiVertexData movedData;
    const HxGiVertexData* data = nullptr;
    if (vertexData != nullptr) {
      data = &movedData;
      if (const HxGeVector3d* given = vertexData->normals(); given != nullptr && numVertices > 0) {
        // Normals go through the transpose of the inverse, which keeps them perpendicular to the
        // moved faces. Doubling X turns the direction (1,1,0) into (0.5,1,0) before it is made
        // unit length. A matrix without an inverse leaves the normals as given.
        HxGeMatrix3d inverse;
        const bool invertible = m_.inverse(inverse);
        for (int32_t i = 0; i < numVertices; ++i) {
          const HxGeVector3d& n = given[i];
          normals.push_back(!invertible ? n
                                        : unitNormal({inverse.m[0][0] * n.x + inverse.m[1][0] * n.y + inverse.m[2][0] * n.z,
                                                      inverse.m[0][1] * n.x + inverse.m[1][1] * n.y + inverse.m[2][1] * n.z,
                                                      inverse.m[0][2] * n.x + inverse.m[1][2] * n.y + inverse.m[2][2] * n.z}));
        }
        movedData.setNormals(normals.data());
      }
    }
    return sink_.shell(static_cast<int32_t>(moved.size()), moved.empty() ? nullptr : moved.data(), faceListSize,
                       faceList, edgeData, faceData, data);
  }
  int text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction, const char* text,
           int32_t length, int raw, const HxGiTextStyle* style) override {
    double heightScale = 1.0;
    double widthScale = 1.0;
    HxGeVector3d n;
    HxGeVector3d d;
    movedTextFrame(normal, direction, n, d, heightScale, widthScale);
    HxGiTextStyle scaled(1.0, 1.0, 0.0);
    if (style != nullptr) {
      scaled.setTextSize(style->textSize() * heightScale);
      scaled.setXScale(style->xScale() * widthScale);
      scaled.setObliquingAngle(style->obliquingAngle());
    }
    return sink_.text(m_ * position, n, d, text, length, raw, &scaled);
  }
  int text(const HxGePoint3d& position, const HxGeVector3d& normal, const HxGeVector3d& direction, double height,
           double widthFactor, double oblique, const char* text) override {
    double heightScale = 1.0;
    double widthScale = 1.0;
    HxGeVector3d n;
    HxGeVector3d d;
    movedTextFrame(normal, direction, n, d, heightScale, widthScale);
    return sink_.text(m_ * position, n, d, height * heightScale, widthFactor * widthScale, oblique, text);
  }
  // Two points fix the line, so moving both moves the whole of it; the same holds for the ray
  // below.
  int xline(const HxGePoint3d& p1, const HxGePoint3d& p2) override { return sink_.xline(m_ * p1, m_ * p2); }
  int ray(const HxGePoint3d& base, const HxGePoint3d& through) override { return sink_.ray(m_ * base, m_ * through); }

 private:
  HxGeVector3d movedNormal(const HxGeVector3d& x, const HxGeVector3d& y) const {
    return unitNormal(m_.applyToVector(x).crossProduct(m_.applyToVector(y)));
  }
  std::vector<HxGePoint3d> movedPoints(int32_t count, const HxGePoint3d* points) const {
    std::vector<HxGePoint3d> moved;
    // A null array or a count of zero or less gives an empty result, which the callers pass on as
    // a count of 0 with a null pointer.
    if (count <= 0 || points == nullptr) return moved;
    moved.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) moved.push_back(m_ * points[i]);
    return moved;
  }
  // Measures how the matrix stretches the text's baseline and its up direction separately. If the
  // baseline doubles and the up direction triples, heightScale is 3 and widthScale is 2/3, so the
  // width, being height times factor, grows by 2. A zero direction falls back to an arbitrary
  // axis, and a collapsed up direction gives a width scale of 1 rather than a division by zero.
  void movedTextFrame(const HxGeVector3d& normal, const HxGeVector3d& direction, HxGeVector3d& n, HxGeVector3d& d,
                      double& heightScale, double& widthScale) const {
    const HxGeVector3d unit = unitNormal(normal);
    HxGeVector3d along = direction.length() > 0.0 ? direction.normal() : hxgeArbitraryXAxis(unit);
    const HxGeVector3d up = unit.crossProduct(along);
    const HxGeVector3d movedAlong = m_.applyToVector(along);
    const HxGeVector3d movedUp = m_.applyToVector(up);
    n = unitNormal(movedAlong.crossProduct(movedUp));
    d = movedAlong;
    heightScale = movedUp.length();
    widthScale = heightScale > 0.0 ? movedAlong.length() / heightScale : 1.0;
  }
  // A curve that the transform does not keep circular is drawn as chords.
  int sampledArc(const HxGePoint3d& center, double radius, const HxGeVector3d& x, const HxGeVector3d& y,
                 double sweep) {
    const double deviation = contextDeviation(&outer_, m_ * center, radius);
    // At least 8 chords are used, so small or short arcs keep some shape.
    const int steps = std::max(8, arcSegmentCount(radius, sweep, deviation));
    std::vector<HxGePoint3d> points;
    // Points are computed on the true arc in block coordinates and then moved, which is what turns
    // a circle into the right ellipse. There is one more point than chords: a half turn in 8 steps
    // gives 9 points 22.5 degrees apart, and a full turn ends where it began.
    for (int i = 0; i <= steps; ++i) points.push_back(m_ * arcPoint(center, radius, x, y, sweep * i / steps));
    return sink_.polyline(static_cast<int32_t>(points.size()), points.data());
  }
  int circleThrough(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3, bool whole) {
    // The centre of the circle through three points, in their plane.
    const HxGeVector3d a = p1 - p3;
    const HxGeVector3d b = p2 - p3;
    const HxGeVector3d axb = a.crossProduct(b);
    const double denominator = 2.0 * axb.lengthSqrd();
    // Points in a line, or coinciding, have no circle through them and would divide by zero, so
    // they are joined by straight segments. The negated test also catches NaN.
    if (!(denominator > 0.0)) {
      HxGePoint3d points[3] = {m_ * p1, m_ * p2, m_ * p3};
      return sink_.polyline(3, points);
    }
    // For (1,0), (0,1) and (-1,0), a is (2,0), b is (1,1) and axb is (0,0,2). The cross product is
    // then (8,0,0) over a denominator of 8, which puts the centre 1 to the right of p3, at the
    // origin.
    const HxGeVector3d offset = (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / denominator;
    const HxGePoint3d center = p3 + offset;
    const HxGeVector3d normal = axb.normal();
    const HxGeVector3d x = (p1 - center).normal();
    const HxGeVector3d y = normal.crossProduct(x);
    const double radius = (p1 - center).length();
    if (whole) return sampledArc(center, radius, x, y, kTwoPi);
    // The angle is measured from p1, where x points. As the normal comes from the order of the
    // points, turning counterclockwise about it from p1 passes p2 before reaching p3.
    const double sweep = ccwSweep(0.0, angleOf(p3 - center, x, y));
    return sampledArc(center, radius, x, y, sweep);
  }
  static double angleOf(const HxGeVector3d& v, const HxGeVector3d& x, const HxGeVector3d& y) {
    return std::atan2(v.dotProduct(y), v.dotProduct(x));
  }

  const HxGiDrawContext& outer_;
  HxGiGeometrySink& sink_;
  HxGeMatrix3d m_;
};

// Passes queries on to the outer context, except that geometry goes through the matrix and
// deviation is rescaled.
class TransformedContext : public HxGiDrawContext {
 public:
  TransformedContext(const HxGiDrawContext& outer, const HxGeMatrix3d& transform)
      : outer_(outer), geometry_(outer, transform), scale_(averageScale(transform)) {}

  int drawingKind() const override { return outer_.drawingKind(); }
  int isDrawingAborted() const override { return outer_.isDrawingAborted(); }
  HxGiAttributeSink* attributes() const override { return outer_.attributes(); }
  // The accessor is const but the sink's drawing methods are not, hence the cast.
  HxGiGeometrySink* geometry() const override { return const_cast<TransformedGeometry*>(&geometry_); }
  int isDragging() const override { return outer_.isDragging(); }
  // Chords in block coordinates are scaled up with the block.
  double deviation(int kind, const HxGePoint3d& point) const override {
    // An outer deviation of 0.1 under a scale of 10 becomes 0.01 here, which is 0.1 again once the
    // block is enlarged.
    return outer_.deviation(kind, point) / scale_;
  }
  int isolineCount() const override { return outer_.isolineCount(); }

 public:
  // Averages the lengths of the matrix's three axes, so scales of 2, 2 and 5 give 3 and mirroring
  // does not make the result negative. A zero or non-finite average becomes 1, because deviation()
  // divides by it.
  static double averageScale(const HxGeMatrix3d& m) {
    const double s = (m.linearColumn(0).length() + m.linearColumn(1).length() + m.linearColumn(2).length()) / 3.0;
    return allFinite(s) && s > 0.0 ? s : 1.0;
  }

 private:
  const HxGiDrawContext& outer_;
  TransformedGeometry geometry_;
  double scale_;
};

// The product of the scales of the references being drawn through, outermost
// first; one thread draws at a time.
double& placementScale() {
  static double scale = 1.0;
  return scale;
}

bool layerFrozen(HxDbObjectId layerId) {
  HxDbLayerTableRecord* layer = nullptr;
  // A layer that cannot be opened counts as not frozen, so its entities are still drawn.
  if (hxdbOpenObject(layer, layerId, HxDb::kForRead) != Hoxa::eOk) return false;
  const bool frozen = layer->isFrozen();
  layer->close();
  return frozen;
}

bool onLayerZero(HxDbObjectId layerId) {
  const HxDbObject* layer = hoxa::db::peek(layerId);
  const char* name = layer != nullptr ? hoxa::db::recordName(layer) : nullptr;
  // Both characters are compared so that a name such as "01" does not match.
  return name != nullptr && name[0] == '0' && name[1] == '\0';
}

}  // namespace

namespace {

// An attribute definition that each reference answers with an attribute of
// its own shows through that attribute, not in the block.
bool promptsEachReference(const HxDbEntity& entity) {
  const auto* definition = HxDbAttributeDefinition::cast(&entity);
  return definition != nullptr && !definition->isConstant();
}

}  // namespace

// Before calling, the attribute sink must already hold the reference's layer and linetype, since
// these are read from it for floating and by-block entities. False comes back when an entity's
// worldDraw returns false or the drawing is aborted. A null context, a refused visit or a block
// that cannot be opened or iterated counts as finished, with nothing drawn.
bool drawBlockContents(HxGiDrawContext* context, HxDbObjectId blockId, const HxGeMatrix3d& transform,
                       const HxCmColor& byBlockColor) {
  if (context == nullptr) return true;
  BlockVisit visit(BlockWalk::drawing(), blockId);
  if (!visit.entered()) return true;
  HxDbBlockTableRecord* block = nullptr;
  if (hxdbOpenObject(block, blockId, HxDb::kForRead) != Hoxa::eOk) return true;
  const hoxa::db::ClosedOnExit closeBlock(block);
  HxDbBlockTableRecordIterator* opened = nullptr;
  if (block->newIterator(opened) != Hoxa::eOk) return true;
  // Declared after closeBlock, so the iterator is destroyed before the block is closed.
  const std::unique_ptr<HxDbBlockTableRecordIterator> iterator(opened);
  HxGiAttributeSink* attributes = context->attributes();
  const HxCmColor colorBefore = attributes->entityColor();
  const HxDbObjectId layerBefore = attributes->layerId();
  // By-block linetypes take the reference's; dashes grow with the references'
  // scales as the entities do.
  const HxDbObjectId linetypeBefore = attributes->lineTypeId();
  const double linetypeScaleBefore = attributes->linetypeScale();
  const HxDbObjectId byBlockLinetype = block->database() != nullptr ? block->database()->byBlockLinetype() : HxDbObjectId();
  const double outerPlacementScale = placementScale();
  // Nested references multiply: one at scale 3 inside one at scale 2 gives 6, and an entity there
  // with a linetype scale of 0.5 is drawn with 3.
  placementScale() = outerPlacementScale * TransformedContext::averageScale(transform);
  // The outer drawing's state comes back however this one ends.
  auto restoreOuter = [&] {
    placementScale() = outerPlacementScale;
    attributes->setEntityColor(colorBefore);
    attributes->setLayer(layerBefore);
    attributes->setLineType(linetypeBefore);
    attributes->setLinetypeScale(linetypeScaleBefore);
  };
  TransformedContext moved(*context, transform);
  bool complete = true;
  try {
    for (; !iterator->done() && complete; iterator->step()) {
      HxDbEntity* entity = nullptr;
      // Each entity is charged to the visit before it is opened, so those that fail to open count
      // too. Running out ends the walk but leaves the result true.
      if (!visit.spend()) break;
      if (iterator->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
      const hoxa::db::ClosedOnExit closeEntity(entity);
      if (entity->visibility() == HxDb::kVisible && !layerFrozen(entity->layerId()) && !promptsEachReference(*entity)) {
        // Entities on layer 0 take the layer of the reference, and so do by-block
        // colours for what "by layer" means: a by-block entity in a by-layer
        // reference shows the reference's layer colour.
        const HxCmColor color = entity->color();
        const bool byBlock = color.isByBlock();
        const bool floating = byBlock || onLayerZero(entity->layerId());
        attributes->setEntityColor(byBlock ? byBlockColor : color);
        const HxDbObjectId linetype = entity->linetypeId();
        // The null test matters for a block without a database: byBlockLinetype is then null, and
        // an entity with a null linetype would otherwise be taken for by-block.
        attributes->setLineType(!linetype.isNull() && linetype == byBlockLinetype ? linetypeBefore : linetype);
        attributes->setLinetypeScale(entity->linetypeScale() * placementScale());
        attributes->setLayer(floating && !layerBefore.isNull() ? layerBefore : entity->layerId());
        // The entity gets the wrapped context, so a reference nested here adds its own matrix on
        // top of this one.
        complete = entity->worldDraw(&moved) && context->isDrawingAborted() == 0;
      }
    }
  } catch (...) {
    // Without this, an exception would leave the static placement scale multiplied for later
    // drawings as well as the sink's attributes changed.
    restoreOuter();
    throw;
  }
  restoreOuter();
  return complete;
}

// Leaves attributes and the placement scale alone, and reports a null context as false, unlike
// drawBlockContents. The wrapped context lives on this stack frame, so the callback must not keep
// the pointer, and an empty callback throws std::bad_function_call.
bool drawThroughTransform(HxGiDrawContext* context, const HxGeMatrix3d& transform,
                          const std::function<bool(HxGiDrawContext*)>& draw) {
  if (context == nullptr) return false;
  TransformedContext moved(*context, transform);
  return draw(&moved);
}

}  // namespace hoxa::entities
