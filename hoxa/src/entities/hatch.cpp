// Hatches: loops in object coordinates, filled solid or by pattern lines.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "entities/entity_support.h"
#include "entities/hatch_fill.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_hatch.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;
using hoxa::entities::change;
using hoxa::entities::HatchLine;
using hoxa::entities::HatchLoop;

HX_RX_DEFINE_CREATABLE(HxDbHatch, HxDbEntity, "HATCH");

// Everything here is in the object coordinates of normal; loop points are 2-D and share the one
// elevation. The setters and dwgInFields keep normal at unit length and style between kNormal and
// kIgnore, and the drawing code relies on both.
struct HxDbHatch::Data {
  HxGeVector3d normal{0, 0, 1};
  double elevation = 0.0;
  int style = kNormal;
  bool solid = false;
  std::string patternName;
  std::vector<HatchLoop> loops;
  std::vector<HatchLine> lines;
};

namespace {

// A pattern that would need more pieces than this is drawn as its boundary,
// as the pattern is too dense to be seen anyway.
constexpr size_t kMaxPatternSegments = 200000;
// These limits hold for appended and for filed data alike: the append methods refuse to go past
// them and dwgInFields rejects larger counts, so what was appended can be read back.
constexpr int kMaxLoops = 1 << 16;
constexpr int kMaxPatternLines = 256;

bool allFinite2(const HxGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Uses the normal and elevation stored in data at the time of the call, which is why transformBy
// leaves both alone until its last point has moved.
HxGePoint3d toWorld(const HxDbHatch::Data& data, const HxGePoint2d& p) {
  return hoxa::entities::ocsToWorld(data.normal, HxGePoint3d(p.x, p.y, data.elevation));
}

// Each loop goes out as its own polygon, with the point buffer reused from loop to loop.
void drawBoundaries(HxGiGeometrySink* geometry, const HxDbHatch::Data& data, const std::vector<const HatchLoop*>& loops) {
  std::vector<HxGePoint3d> points;
  for (const HatchLoop* loop : loops) {
    points.clear();
    for (const HxGePoint2d& p : loop->points) points.push_back(toWorld(data, p));
    geometry->polygon(static_cast<int32_t>(points.size()), points.data());
  }
}

// One shell: each filling loop of even depth is a face, the loops of the
// next depth inside it its holes.
void drawSolid(HxGiDrawContext* context, const HxDbHatch::Data& data) {
  const std::vector<const HatchLoop*> loops = hoxa::entities::fillingLoops(data.loops, data.style);
  if (loops.empty()) return;
  // The loops are copied because loopDepths takes them by value in a vector. From here on chosen,
  // depths and starts share one index.
  std::vector<HatchLoop> chosen;
  for (const HatchLoop* loop : loops) chosen.push_back(*loop);
  const std::vector<int> depths = hoxa::entities::loopDepths(chosen);
  std::vector<HxGePoint3d> vertices;
  std::vector<int32_t> starts;
  for (const HatchLoop& loop : chosen) {
    // Vertices of all loops lie in one array, and starts remembers where each loop begins in it.
    starts.push_back(static_cast<int32_t>(vertices.size()));
    for (const HxGePoint2d& p : loop.points) vertices.push_back(toWorld(data, p));
  }
  std::vector<int32_t> faces;
  // A face is its vertex count followed by the vertex indexes, and a hole has its count negated. A
  // square with a triangular hole gives starts 0 and 4 and the list 4, 0, 1, 2, 3, -3, 4, 5, 6.
  auto add = [&](size_t loop, bool hole) {
    const auto count = static_cast<int32_t>(chosen[loop].points.size());
    faces.push_back(hole ? -count : count);
    for (int32_t i = 0; i < count; ++i) faces.push_back(starts[loop] + i);
  };
  for (size_t outer = 0; outer < chosen.size(); ++outer) {
    // Loops of odd depth are holes and enter the list only through the loop around them. An island
    // at depth 2 is a face again, with the loops at depth 3 as its holes.
    if (depths[outer] % 2 != 0) continue;
    add(outer, false);
    for (size_t inner = 0; inner < chosen.size(); ++inner) {
      // The depth alone is not enough: two separate outer loops may each have a hole at depth 1,
      // and the inside test gives each hole to its own face. Reading points[0] needs no check, as
      // fillingLoops passes on only loops of three or more points.
      if (depths[inner] == depths[outer] + 1 &&
          hoxa::entities::insideLoop(chosen[inner].points[0], chosen[outer].points)) {
        add(inner, true);
      }
    }
  }
  HxGiAttributeSink* attributes = context->attributes();
  // The fill type belongs to the shared attributes, so it is put back after the shell; otherwise
  // later geometry would be drawn with the hatch's setting.
  const int32_t fill = attributes->fillType();
  attributes->setFillType(1);
  context->geometry()->shell(static_cast<int32_t>(vertices.size()), vertices.data(),
                             static_cast<int32_t>(faces.size()), faces.data(), nullptr, nullptr, nullptr);
  attributes->setFillType(fill);
}

void drawPattern(HxGiDrawContext* context, const HxDbHatch::Data& data) {
  const std::vector<const HatchLoop*> loops = hoxa::entities::fillingLoops(data.loops, data.style);
  std::vector<hoxa::entities::Segment2d> segments;
  // A hatch without pattern lines has nothing to clip and falls back to its boundary, just like
  // one that is too dense.
  bool tooDense = data.lines.empty();
  for (const HatchLine& line : data.lines) {
    // The line families share one budget, and each call gets what is left of it. The subtraction
    // cannot wrap, since a successful call adds no more than it was allowed.
    if (!hoxa::entities::clipPatternLines(line, loops, kMaxPatternSegments - segments.size(), segments)) {
      tooDense = true;
      break;
    }
  }
  HxGiGeometrySink* geometry = context->geometry();
  // Nothing is drawn until every family has been clipped, so a pattern that turns out too dense at
  // its last family leaves no partial lines beside the boundary.
  if (tooDense) {
    drawBoundaries(geometry, data, loops);
    return;
  }
  for (const auto& [from, to] : segments) {
    // A dot of the pattern arrives as a segment with equal ends and is drawn as a polyline of two
    // coinciding points.
    const HxGePoint3d points[2] = {toWorld(data, from), toWorld(data, to)};
    geometry->polyline(2, points);
  }
}

}  // namespace

// The hatch owns data_ from construction to destruction, so the methods use it without a null
// check.
HxDbHatch::HxDbHatch() : data_(new Data) {}
HxDbHatch::~HxDbHatch() { delete data_; }

HxGeVector3d HxDbHatch::normal() const { return data_->normal; }
ErrorStatus HxDbHatch::setNormal(const HxGeVector3d& normal) {
  return change(*this, true, [&] { data_->normal = hoxa::entities::unitNormal(normal); });
}
double HxDbHatch::elevation() const { return data_->elevation; }
ErrorStatus HxDbHatch::setElevation(double elevation) {
  return change(*this, allFinite(elevation), [&] { data_->elevation = elevation; });
}
HxDbHatch::Style HxDbHatch::style() const { return static_cast<Style>(data_->style); }
ErrorStatus HxDbHatch::setStyle(Style style) {
  // The range test guards against integers cast to Style; style() casts the stored value back
  // without looking at it again.
  return change(*this, style >= kNormal && style <= kIgnore, [&] { data_->style = style; });
}
bool HxDbHatch::isSolidFill() const { return data_->solid; }
ErrorStatus HxDbHatch::setSolidFill(bool solid) {
  return change(*this, true, [&] { data_->solid = solid; });
}
// The name goes out through hoxa__strdup, not as a pointer into data_, so it does not change with
// a later setPatternName.
char* HxDbHatch::patternName() const { return hoxa__strdup(data_->patternName.c_str()); }
ErrorStatus HxDbHatch::setPatternName(const char* name) {
  return change(*this, name != nullptr, [&] { data_->patternName = name; });
}

int HxDbHatch::numLoops() const { return static_cast<int>(data_->loops.size()); }
ErrorStatus HxDbHatch::appendLoop(int32_t flags, size_t count, const HxGePoint2d* points) {
  // The pointer and count are settled before the loop below reads any point. Fewer than three
  // points enclose no area, and the filling code counts on that minimum.
  bool valid = points != nullptr && count >= 3 && count <= kMaxLoopVertices && data_->loops.size() < kMaxLoops;
  for (size_t i = 0; valid && i < count; ++i) valid = allFinite2(points[i]);
  return change(*this, valid, [&] { data_->loops.push_back(HatchLoop{flags, {points, points + count}}); });
}
int32_t HxDbHatch::loopFlagsAt(int loop) const {
  return loop >= 0 && loop < numLoops() ? data_->loops[static_cast<size_t>(loop)].flags : 0;
}
size_t HxDbHatch::loopVertexCount(int loop) const {
  return loop >= 0 && loop < numLoops() ? data_->loops[static_cast<size_t>(loop)].points.size() : 0;
}
HxGePoint2d HxDbHatch::loopVertexAt(int loop, size_t vertex) const {
  // loopVertexCount answers 0 for a loop index out of range, so this one comparison covers both
  // indexes.
  if (vertex >= loopVertexCount(loop)) return {};
  return data_->loops[static_cast<size_t>(loop)].points[vertex];
}

int HxDbHatch::numPatternLines() const { return static_cast<int>(data_->lines.size()); }
ErrorStatus HxDbHatch::appendPatternLine(double angle, const HxGePoint2d& base, const HxGePoint2d& offset,
                                         size_t dashCount, const double* dashes) {
  // A null dashes pointer is accepted with a count of 0, which makes a continuous line. The sign
  // of a dash matters to clipPatternLines: positive draws, negative is a gap and zero is a dot.
  bool valid = allFinite(angle) && allFinite2(base) && allFinite2(offset) && dashCount <= kMaxDashes &&
               (dashCount == 0 || dashes != nullptr) && data_->lines.size() < kMaxPatternLines;
  for (size_t i = 0; valid && i < dashCount; ++i) valid = allFinite(dashes[i]);
  return change(*this, valid, [&] {
    data_->lines.push_back(HatchLine{angle, base, offset, std::vector<double>(dashes, dashes + dashCount)});
  });
}
ErrorStatus HxDbHatch::getPatternLineAt(int line, double& angle, HxGePoint2d& base, HxGePoint2d& offset) const {
  // On a bad index the output arguments keep the values they came with.
  if (line < 0 || line >= numPatternLines()) return Hoxa::eInvalidInput;
  const HatchLine& l = data_->lines[static_cast<size_t>(line)];
  angle = l.angle;
  base = l.base;
  offset = l.offset;
  return Hoxa::eOk;
}
size_t HxDbHatch::patternDashCount(int line) const {
  return line >= 0 && line < numPatternLines() ? data_->lines[static_cast<size_t>(line)].dashes.size() : 0;
}
double HxDbHatch::patternDashAt(int line, size_t dash) const {
  if (dash >= patternDashCount(line)) return 0.0;
  return data_->lines[static_cast<size_t>(line)].dashes[dash];
}

// The box covers the vertices of all loops, also those the style leaves unfilled. Without loops
// the box stays cleared and the status says so.
ErrorStatus HxDbHatch::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  for (const HatchLoop& loop : data_->loops) {
    for (const HxGePoint2d& p : loop.points) extents.addPoint(toWorld(*data_, p));
  }
  return data_->loops.empty() ? Hoxa::eInvalidExtents : Hoxa::eOk;
}

bool HxDbHatch::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  if (data_->solid) {
    drawSolid(context, *data_);
  } else {
    // Pattern lines carry their own dashes, not the hatch's linetype.
    HxGiAttributeSink* attributes = context->attributes();
    const HxDbObjectId linetype = attributes->lineTypeId();
    // Without a database there is no continuous linetype to ask for, and the one in force stays.
    // The saved linetype is set back after drawing in either case.
    if (database() != nullptr) attributes->setLineType(database()->continuousLinetype());
    drawPattern(context, *data_);
    attributes->setLineType(linetype);
  }
  return true;
}

// The results are built in local copies and stored together at the end, because move still needs
// the old normal and elevation for each point it converts.
ErrorStatus HxDbHatch::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  const double scale = hoxa::entities::planeScale(transform, data_->normal);
  // Written as a negated comparison so that a NaN scale is refused together with zero and negative
  // ones.
  if (!(scale > 0.0)) return Hoxa::eNotImplemented;
  HxGeVector3d normal = data_->normal;
  // A hatch has no thickness, but transformNormal scales one, so it gets a dummy.
  double unused = 0.0;
  hoxa::entities::transformNormal(transform, normal, unused);
  normal = hoxa::entities::unitNormal(normal);
  // Old object coordinates go to world, through the transformation, and into the coordinate system
  // of the new normal. The stored normal serves the first step, the local one the last.
  auto move = [&](const HxGePoint2d& p) {
    HxGePoint3d world = toWorld(*data_, p);
    world.transformBy(transform);
    return hoxa::entities::worldToOcs(normal, world);
  };
  double elevation = data_->elevation;
  bool first = true;
  std::vector<HatchLoop> loops = data_->loops;
  for (HatchLoop& loop : loops) {
    for (HxGePoint2d& p : loop.points) {
      const HxGePoint3d moved = move(p);
      // The loops lie in one plane, so the first moved point gives the elevation for the rest. A
      // hatch without loops keeps its old elevation.
      if (first) elevation = moved.z;
      first = false;
      p = HxGePoint2d(moved.x, moved.y);
    }
  }
  std::vector<HatchLine> lines = data_->lines;
  for (HatchLine& line : lines) {
    const HxGePoint3d origin = move(line.base);
    // Directions are carried over as differences of moved points, which takes in rotation,
    // mirroring and the change of axes at once. With angle 0, a quarter turn about Z and scale 2,
    // along - origin is (0, 2), and atan2 gives π/2 whatever the scale.
    const HxGePoint3d along = move(HxGePoint2d(line.base.x + std::cos(line.angle), line.base.y + std::sin(line.angle)));
    const HxGePoint3d next = move(HxGePoint2d(line.base.x + line.offset.x, line.base.y + line.offset.y));
    line.angle = std::atan2(along.y - origin.y, along.x - origin.x);
    line.base = HxGePoint2d(origin.x, origin.y);
    line.offset = HxGePoint2d(next.x - origin.x, next.y - origin.y);
    // Dashes are plain lengths with a sign, so the positive scale alone changes them and gaps stay
    // gaps.
    for (double& dash : line.dashes) dash *= scale;
  }
  data_->normal = normal;
  data_->elevation = elevation;
  data_->loops = std::move(loops);
  data_->lines = std::move(lines);
  return Hoxa::eOk;
}

// The order and types of the fields must match dwgInFields exactly; each list is preceded by its
// count, because the reader sizes its loops from that.
ErrorStatus HxDbHatch::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeVector3d(data_->normal);
  filer->writeReal(data_->elevation);
  filer->writeInt32(data_->style);
  filer->writeBool(data_->solid);
  filer->writeString(data_->patternName.c_str());
  filer->writeInt32(static_cast<int32_t>(data_->loops.size()));
  for (const HatchLoop& loop : data_->loops) {
    filer->writeInt32(loop.flags);
    filer->writeInt32(static_cast<int32_t>(loop.points.size()));
    for (const HxGePoint2d& p : loop.points) filer->writePoint2d(p);
  }
  filer->writeInt32(static_cast<int32_t>(data_->lines.size()));
  for (const HatchLine& line : data_->lines) {
    filer->writeReal(line.angle);
    filer->writePoint2d(line.base);
    filer->writePoint2d(line.offset);
    filer->writeInt32(static_cast<int32_t>(line.dashes.size()));
    for (double dash : line.dashes) filer->writeReal(dash);
  }
  return filer->filerStatus();
}

ErrorStatus HxDbHatch::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  // Fields are read into a separate Data, so a failure on the way leaves the hatch's own fields as
  // they were.
  Data read;
  filer->readVector3d(&read.normal);
  read.normal = hoxa::entities::unitNormal(read.normal);
  filer->readReal(&read.elevation);
  int32_t style = 0;
  filer->readInt32(&style);
  // An unknown style is read as kNormal and does not reject the entity, unlike a bad count below.
  read.style = style >= kNormal && style <= kIgnore ? style : kNormal;
  filer->readBool(&read.solid);
  char* name = nullptr;
  // The text is copied into patternName before the filer's buffer is released on the next line.
  if (filer->readString(&name) == Hoxa::eOk && name != nullptr) read.patternName = name;
  hoxa_free(name);
  int32_t loops = 0;
  filer->readInt32(&loops);
  // Counts are checked before anything is sized or looped by them, so a damaged count cannot cause
  // a huge allocation.
  if (loops < 0 || loops > kMaxLoops) return Hoxa::eInvalidInput;
  for (int32_t i = 0; i < loops && filer->filerStatus() == Hoxa::eOk; ++i) {
    HatchLoop loop;
    int32_t count = 0;
    filer->readInt32(&loop.flags);
    filer->readInt32(&count);
    if (count < 3 || static_cast<size_t>(count) > kMaxLoopVertices) return Hoxa::eInvalidInput;
    loop.points.resize(static_cast<size_t>(count));
    for (HxGePoint2d& p : loop.points) filer->readPoint2d(&p);
    read.loops.push_back(std::move(loop));
  }
  int32_t lines = 0;
  filer->readInt32(&lines);
  if (lines < 0 || lines > kMaxPatternLines) return Hoxa::eInvalidInput;
  for (int32_t i = 0; i < lines && filer->filerStatus() == Hoxa::eOk; ++i) {
    HatchLine line;
    int32_t dashes = 0;
    filer->readReal(&line.angle);
    filer->readPoint2d(&line.base);
    filer->readPoint2d(&line.offset);
    filer->readInt32(&dashes);
    if (dashes < 0 || static_cast<size_t>(dashes) > kMaxDashes) return Hoxa::eInvalidInput;
    line.dashes.resize(static_cast<size_t>(dashes));
    for (double& dash : line.dashes) filer->readReal(&dash);
    read.lines.push_back(std::move(line));
  }
  // The last read may have failed after the loops' own checks, so the status is asked once more
  // before the new data replaces the old.
  if (filer->filerStatus() != Hoxa::eOk) return filer->filerStatus();
  *data_ = std::move(read);
  return Hoxa::eOk;
}
