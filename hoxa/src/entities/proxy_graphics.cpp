/*
 * Plays a byte stream of drawing commands into the geometry and attribute sinks of a draw context.
 * A Reader checks the stream's header, notes the traits in force, then loops over the commands,
 * handing each one only its own bytes. A pushed transform makes that loop call itself with a
 * context that moves what is drawn, until the matching pop returns control. The nested loops share
 * one cursor, one command counter and one outcome, so an inner loop leaves off exactly where the
 * outer one goes on. The first fault is the one kept, and changed traits are put back after
 * reading.
 */
#include "entities/proxy_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "entities/entity_support.h"
#include "entities/proxy_lwpolyline.h"
#include "entities/proxy_payload.h"
#include "entities/transformed_drawing.h"
#include "hoxa/host/quiet_drawing.h"
#include "text/text_characters.h"

namespace hoxa::entities {
namespace {

// The stream header is two 32-bit values, the total size and the command count; a command's header
// is also two, its size and its type.
constexpr std::size_t kStreamHeaderBytes = 8;
constexpr std::size_t kCommandHeaderBytes = 8;
// Model transforms nest no deeper than this; real graphics use one or two.
constexpr int kMaxTransformDepth = 64;
// A transform whose linear part has a smaller determinant flattens space.
constexpr double kSmallestDeterminant = 1e-30;
// The transforms in force together stretch or shrink no axis further than
// this: no drawing's parts differ in size by more.
constexpr double kMostScale = 1e12;

enum CommandType : std::uint32_t {
  kExtents = 1,
  kCircle = 2,
  kCircleThrough = 3,
  kArc = 4,
  kArcThrough = 5,
  kPolyline = 6,
  kPolygon = 7,
  kMesh = 8,
  kShell = 9,
  kText = 10,
  kText2 = 11,
  kXline = 12,
  kRay = 13,
  kColor = 14,
  kLayer = 16,
  kLinetype = 18,
  kMarker = 19,
  kFill = 20,
  kTrueColor = 22,
  kLineweight = 23,
  kLinetypeScale = 24,
  kThickness = 25,
  kPushTransform = 29,
  kPushTransform2 = 30,
  kPopTransform = 31,
  kPolylineWithNormal = 32,
  kLwPolyline = 33,
  kUnicodeText = 36,
  kUnicodeText2 = 38,
};

// Wording for fault messages only. A type without a name here comes out as its number, so 14 gives
// "type 14".
std::string commandName(std::uint32_t type) {
  switch (type) {
    case kCircle: return "circle";
    case kCircleThrough: return "circle through three points";
    case kArc: return "arc";
    case kArcThrough: return "arc through three points";
    case kPolyline: return "polyline";
    case kPolygon: return "polygon";
    case kMesh: return "mesh";
    case kShell: return "shell";
    case kText:
    case kText2:
    case kUnicodeText:
    case kUnicodeText2: return "text";
    case kXline: return "infinite line";
    case kRay: return "ray";
    case kPushTransform:
    case kPushTransform2: return "model transform";
    case kPolylineWithNormal: return "polyline";
    case kLwPolyline: return "light-weight polyline";
    default: return "type " + std::to_string(type);
  }
}

// What the attribute sink had before the graphics, and which of it they changed.
struct SavedTraits {
  // Also what a by-block colour resolves to while the graphics are read, so it has to be filled in
  // before the first command.
  HxCmColor color;
  HxDbObjectId layer;
  HxDbObjectId linetype;
  std::int32_t fill = 2;
  double linetypeScale = 1.0;
  // Raised once a command touches the trait, so that run() puts back those traits and leaves the
  // others alone.
  bool colorSet = false;
  bool layerSet = false;
  bool linetypeSet = false;
  bool fillSet = false;
  bool scaleSet = false;
};

// Serves one run: the cursor, counters and outcome start from their initialisers and are not
// reset. It borrows the bytes and the tables, so both must outlive it.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size, const ProxyTables& tables)
      : data_(data), size_(size), tables_(tables) {}

  ProxyGraphicsOutcome run(HxGiDrawContext& context) {
    // Returns before the context is touched; reading the header below needs all eight bytes.
    if (size_ < kStreamHeaderBytes) {
      outcome_.fault = "shorter than their header (" + std::to_string(size_) + " bytes)";
      return outcome_;
    }
    ProxyPayload header(data_, kStreamHeaderBytes);
    std::uint32_t total = 0;
    header.u32(total);
    header.u32(count_);
    // A wrong total is noted but does not stop the drawing. With 60 bytes held, a total of 100
    // records a fault and reading goes on to byte 60; a total of 40 is accepted and the last 20
    // bytes are ignored.
    end_ = size_;
    if (total < kStreamHeaderBytes || total > size_) {
      fault("their header counts " + std::to_string(total) + " bytes but they hold " + std::to_string(size_));
    } else {
      end_ = total;
    }
    at_ = kStreamHeaderBytes;
    HxGiAttributeSink* attributes = context.attributes();
    // Taken before the first command, since by-block colours and linetype scales are worked out
    // from these values and not from whatever the graphics set last.
    saved_.color = attributes->entityColor();
    saved_.layer = attributes->layerId();
    saved_.linetype = attributes->lineTypeId();
    saved_.fill = attributes->fillType();
    saved_.linetypeScale = attributes->linetypeScale();
    read(context, 0);
    // Only reported when nothing else ended the reading: a header counting 5 commands whose bytes
    // end after 3 is a fault. Bytes left over once the count is reached are not.
    if (outcome_.fault.empty() && !outcome_.aborted && outcome_.commandsRead < count_) {
      fault("their header counts " + std::to_string(count_) + " commands but they hold " +
            std::to_string(outcome_.commandsRead));
    }
    // Reached after a fault or an abort as well, because read() reports both by its return value.
    if (saved_.colorSet) attributes->setEntityColor(saved_.color);
    if (saved_.layerSet) attributes->setLayer(saved_.layer);
    if (saved_.linetypeSet) attributes->setLineType(saved_.linetype);
    if (saved_.fillSet) attributes->setFillType(saved_.fill);
    if (saved_.scaleSet) attributes->setLinetypeScale(saved_.linetypeScale);
    return outcome_;
  }

 private:
  // kEnd means the commands or bytes ran out, kPopped that a nested read met its pop, kStop that
  // there was a fault or the context asked to stop. Of these only kPopped lets the enclosing loop
  // continue.
  enum class Step { kEnd, kPopped, kStop };

  void fault(const std::string& why) {
    // Keeps the first reason, so a fault in the header is not replaced by one from a later
    // command.
    if (outcome_.fault.empty()) outcome_.fault = why;
  }
  // The command just read (commandsRead counts it already).
  bool badCommand(std::uint32_t type, const std::string& what) {
    // Returns false so that a handler can report and give up in one statement. Faults found before
    // the command is counted add one to commandsRead themselves, so numbers start at 1 in both
    // cases.
    fault("command " + std::to_string(outcome_.commandsRead) + " (" + commandName(type) + ") " + what);
    return false;
  }

  // Reads commands until the end, the pop of the transform pushed at depth, or a fault.
  Step read(HxGiDrawContext& context, int depth) {
    // The counter and the cursor are members, so commands read inside a transform count here too
    // and are not read again after the pop.
    while (outcome_.commandsRead < count_) {
      // Ending with transforms still pushed is no fault in itself; run() only compares the number
      // of commands.
      if (at_ >= end_) return Step::kEnd;
      if (context.isDrawingAborted() != 0) {
        outcome_.aborted = true;
        return Step::kStop;
      }
      if (end_ - at_ < kCommandHeaderBytes) {
        fault("command " + std::to_string(outcome_.commandsRead + 1) + " is cut short");
        return Step::kStop;
      }
      ProxyPayload head(data_ + at_, kCommandHeaderBytes);
      std::uint32_t size = 0;
      std::uint32_t type = 0;
      head.u32(size);
      head.u32(type);
      // A size below 8 would wrap the payload size computed below, and a size of 0 would leave the
      // cursor standing still. Comparing with the bytes left, rather than adding size to at_,
      // cannot overflow.
      if (size < kCommandHeaderBytes || size > end_ - at_) {
        fault("command " + std::to_string(outcome_.commandsRead + 1) + " has a size of " + std::to_string(size) +
              " bytes where " + std::to_string(end_ - at_) + " are left");
        return Step::kStop;
      }
      // The payload is bounded by its own command, so a bad count inside it cannot reach into the
      // next one.
      ProxyPayload payload(data_ + at_ + kCommandHeaderBytes, size - kCommandHeaderBytes);
      // Moved on before the command is handled. A nested read therefore starts right behind its
      // push, and a handler may leave trailing bytes of its payload unread.
      at_ += size;
      ++outcome_.commandsRead;
      if (type == kPopTransform) {
        if (depth > 0) return Step::kPopped;
        continue;  // a pop without its push changes nothing
      }
      if (type == kPushTransform || type == kPushTransform2) {
        const Step step = pushTransform(context, payload, type, depth);
        // Anything but a pop ends this level as well, which unwinds all the nested reads at once.
        if (step != Step::kPopped) return step;
        continue;
      }
      if (!command(context, payload, type)) return Step::kStop;
    }
    return Step::kEnd;
  }

  Step pushTransform(HxGiDrawContext& context, ProxyPayload& payload, std::uint32_t type, int depth) {
    HxGeMatrix3d transform;
    // The payload's size, not the command's type, decides the form: 128 bytes or more hold a 4 by
    // 4 matrix of doubles, fewer are taken as a single normal vector.
    if (payload.left() >= 16 * 8) {
      // Row by row, applied to column vectors.
      for (auto& row : transform.m) {
        for (double& value : row) {
          if (!payload.real(value)) {
            badCommand(type, "is not a number");
            return Step::kStop;
          }
        }
      }
    } else {
      // The plane of a normal.
      HxGeVector3d normal;
      if (!payload.vector(normal)) {
        badCommand(type, "is cut short");
        return Step::kStop;
      }
      transform = HxGeMatrix3d::planeToWorld(unitNormal(normal));
    }
    // A model transform places; it does not project, nor flatten what it places.
    transform.m[3][0] = transform.m[3][1] = transform.m[3][2] = 0.0;
    transform.m[3][3] = 1.0;
    const auto& m = transform.m;
    // Determinant of the upper left 3 by 3 part. Its sign does not matter, so mirroring transforms
    // pass.
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Written as a negated "greater than", so a value that compares false, such as NaN, is refused
    // too.
    if (!std::isfinite(det) || !(std::fabs(det) > kSmallestDeterminant)) {
      badCommand(type, "is no placement (it flattens or overflows)");
      return Step::kStop;
    }
    // Each push is a recursive call of read(), so this limit also bounds the stack that a stream
    // can use up. A push at depth 63 is still taken, one at depth 64 is refused.
    if (depth + 1 > kMaxTransformDepth) {
      badCommand(type, "nests more than " + std::to_string(kMaxTransformDepth) + " deep");
      return Step::kStop;
    }
    double shortest = kMostScale;
    double longest = 0.0;
    for (int column = 0; column < 3; ++column) {
      // The length of a column is how far the transform scales that axis: columns of length 2, 1
      // and 5 give a shortest of 1 and a longest of 5.
      const double length = transform.linearColumn(column).length();
      shortest = std::min(shortest, length);
      longest = std::max(longest, length);
    }
    const double outerShrink = shrink_;
    const double outerStretch = stretch_;
    // The factors multiply along the nesting: scaling by 2 and inside it by 3 gives 6. A shrink by
    // 1000 inside a stretch by 1000 comes back to 1, so it is the combined scale that is limited,
    // not each step.
    shrink_ *= shortest;
    stretch_ *= longest;
    if (!(stretch_ <= kMostScale) || !(shrink_ >= 1.0 / kMostScale)) {
      shrink_ = outerShrink;
      stretch_ = outerStretch;
      badCommand(type, "scales beyond what a drawing holds");
      return Step::kStop;
    }
    Step inner = Step::kEnd;
    // The nested read draws through the moved context. Its result leaves through inner, as the
    // callback's own return value belongs to drawThroughTransform.
    drawThroughTransform(&context, transform, [&](HxGiDrawContext* moved) {
      inner = read(*moved, depth + 1);
      return true;
    });
    // The factors hold only between push and pop; without this, transforms standing side by side
    // would add up as if nested.
    shrink_ = outerShrink;
    stretch_ = outerStretch;
    return inner;
  }

  // Returns false only after a fault, which stops the reading. Geometry whose data does not fit is
  // such a fault, while a trait command that is short or out of range is passed over and the trait
  // stays as it was.
  bool command(HxGiDrawContext& context, ProxyPayload& p, std::uint32_t type) {
    HxGiGeometrySink* geometry = context.geometry();
    HxGiAttributeSink* attributes = context.attributes();
    switch (type) {
      case kCircle: {
        HxGePoint3d center;
        double radius = 0.0;
        HxGeVector3d normal;
        if (!p.point(center) || !p.real(radius) || !p.vector(normal)) return badCommand(type, "is cut short or not a number");
        // A circle without a positive radius is readable but has nothing to draw, so it is skipped
        // without a fault.
        if (radius > 0.0) geometry->circle(center, radius, unitNormal(normal));
        return true;
      }
      case kCircleThrough:
      case kArcThrough: {
        HxGePoint3d a;
        HxGePoint3d b;
        HxGePoint3d c;
        if (!p.point(a) || !p.point(b) || !p.point(c)) return badCommand(type, "is cut short or not a number");
        if (type == kCircleThrough) {
          geometry->circle(a, b, c);
        } else {
          std::int32_t kind = HxGi::kArcSimple;
          // The arc's kind is optional: when it is missing or out of range the arc is drawn as a
          // simple one.
          if (!p.i32(kind) || kind < HxGi::kArcSimple || kind > HxGi::kArcChord) kind = HxGi::kArcSimple;
          geometry->circularArc(a, b, c, kind);
        }
        return true;
      }
      case kArc: {
        HxGePoint3d center;
        double radius = 0.0;
        HxGeVector3d normal;
        HxGeVector3d start;
        double sweep = 0.0;
        if (!p.point(center) || !p.real(radius) || !p.vector(normal) || !p.vector(start) || !p.real(sweep)) {
          return badCommand(type, "is cut short or not a number");
        }
        std::int32_t kind = HxGi::kArcSimple;
        if (!p.i32(kind) || kind < HxGi::kArcSimple || kind > HxGi::kArcChord) kind = HxGi::kArcSimple;
        // A zero sweep or a start vector without length defines no arc; it is skipped and reading
        // goes on.
        if (radius > 0.0 && sweep != 0.0 && start.length() > 0.0) {
          geometry->circularArc(center, radius, unitNormal(normal), start, sweep, kind);
        }
        return true;
      }
      case kPolyline:
      case kPolygon:
      case kPolylineWithNormal: {
        std::uint32_t count = 0;
        std::vector<HxGePoint3d> points;
        if (!p.u32(count)) return badCommand(type, "is cut short");
        if (!p.points(count, points)) return badCommand(type, countFault(count, p, kPointBytes, "points"));
        const auto n = static_cast<std::int32_t>(points.size());
        // A polygon of two points is drawn as a polyline, and a single point draws nothing.
        // Whatever follows the points in the payload is left unread, for all three types.
        if (type == kPolygon && n >= 3) {
          geometry->polygon(n, points.data());
        } else if (n >= 2) {
          geometry->polyline(n, points.data());
        }
        return true;
      }
      case kMesh: {
        std::uint32_t rows = 0;
        std::uint32_t columns = 0;
        if (!p.u32(rows) || !p.u32(columns)) return badCommand(type, "is cut short");
        // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass as an empty
        // mesh. The check against the bytes left then makes the narrowing cast below lossless.
        const std::uint64_t count = static_cast<std::uint64_t>(rows) * columns;
        std::vector<HxGePoint3d> points;
        if (count > p.left() / kPointBytes || !p.points(static_cast<std::uint32_t>(count), points)) {
          return badCommand(type, "counts " + std::to_string(rows) + " by " + std::to_string(columns) +
                                      " vertices but holds " + std::to_string(p.left() / kPointBytes));
        }
        // A mesh needs two rows and two columns to have a face. One of 1 by 5 vertices is drawn as
        // a polyline through its 5 points.
        if (rows >= 2 && columns >= 2) {
          geometry->mesh(static_cast<std::int32_t>(rows), static_cast<std::int32_t>(columns), points.data(), nullptr,
                         nullptr, nullptr);
        } else if (count >= 2) {
          geometry->polyline(static_cast<std::int32_t>(count), points.data());
        }
        return true;
      }
      case kShell: return shell(*geometry, p, type);
      case kLwPolyline: {
        Chain chain;
        std::string why;
        // The decoder supplies the reason on failure, and badCommand() puts the command's number
        // and name in front of it.
        if (!readProxyLwPolyline(p.rest(), p.left(), chain, why)) return badCommand(type, why);
        if (chain.vertices.size() >= 2) drawChain(&context, chain);
        return true;
      }
      case kText:
      case kUnicodeText:
      case kText2:
      case kUnicodeText2: return text(*geometry, p, type);
      case kXline:
      case kRay: {
        HxGePoint3d a;
        HxGePoint3d b;
        if (!p.point(a) || !p.point(b)) return badCommand(type, "is cut short or not a number");
        // Two equal points give no direction, so nothing is drawn.
        if ((b - a).length() > 0.0) {
          if (type == kXline) {
            geometry->xline(a, b);
          } else {
            geometry->ray(a, b);
          }
        }
        return true;
      }
      case kColor: {
        std::uint32_t index = 0;
        // An index above 256 is ignored and leaves the current colour in force.
        if (p.u32(index) && index <= 256) {
          saved_.colorSet = true;
          if (index == HxCmColor::kByBlock) {
            attributes->setEntityColor(saved_.color);  // by block: the entity's own colour
          } else {
            attributes->setColor(static_cast<std::int16_t>(index));
          }
        }
        return true;
      }
      case kTrueColor: {
        std::uint32_t raw = 0;
        if (!p.u32(raw)) return true;
        saved_.colorSet = true;
        // The top byte tells how the rest is read: C0 by layer, C1 the entity's own colour, C2 a
        // true colour passed on whole, C3 an index in the low byte. So 0xC3000005 sets index 5,
        // while 0xC3000000 changes nothing.
        switch (raw >> 24) {
          case 0xC0: attributes->setColor(HxCmColor::kByLayer); break;
          case 0xC1: attributes->setEntityColor(saved_.color); break;
          case 0xC2: {
            HxCmColor color(7);
            color.setTrueColor(raw);
            attributes->setEntityColor(color);
            break;
          }
          case 0xC3:
            if ((raw & 0xFF) >= 1) attributes->setColor(static_cast<std::int16_t>(raw & 0xFF));
            break;
          default: break;
        }
        return true;
      }
      case kLayer: {
        std::uint32_t index = 0;
        // The lookup may be an empty function, as when proxyGraphicsFault() passes no tables, and
        // calling an empty std::function throws. A null id leaves the layer as it is.
        if (p.u32(index) && tables_.layerAt) {
          const HxDbObjectId id = tables_.layerAt(index);
          if (!id.isNull()) {
            saved_.layerSet = true;
            attributes->setLayer(id);
          }
        }
        return true;
      }
      case kLinetype: {
        std::uint32_t index = 0;
        if (p.u32(index) && tables_.linetypeAt) {
          const HxDbObjectId id = tables_.linetypeAt(index);
          if (!id.isNull()) {
            saved_.linetypeSet = true;
            attributes->setLineType(id);
          }
        }
        return true;
      }
      case kMarker: {
        std::int32_t marker = 0;
        if (p.i32(marker)) attributes->setSelectionMarker(marker);
        return true;
      }
      case kFill: {
        std::uint32_t on = 0;
        if (p.u32(on)) {
          saved_.fillSet = true;
          attributes->setFillType(on != 0 ? 1 : 2);
        }
        return true;
      }
      case kLinetypeScale: {
        double scale = 0.0;
        // Scales apply to the context's own scale and not to each other: with 10 saved, commands
        // of 2 and then 3 set 20 and then 30, not 60. A product that overflows is ignored.
        if (p.real(scale) && scale > 0.0 && std::isfinite(saved_.linetypeScale * scale)) {
          saved_.scaleSet = true;
          attributes->setLinetypeScale(saved_.linetypeScale * scale);
        }
        return true;
      }
      default:
        // Extents, lineweights, thickness, plot styles, clipping, materials
        // and what is yet unknown change nothing the host draws.
        return true;
    }
  }

  static std::string countFault(std::uint32_t count, const ProxyPayload& p, std::size_t each, const char* what) {
    // Counts whole elements only: 10 bytes left at 4 each are reported as 2.
    return "counts " + std::to_string(count) + " " + what + " but holds " + std::to_string(p.left() / each);
  }

  // Checks the whole face list before anything is drawn, so a shell with one bad face draws none
  // of its faces.
  bool shell(HxGiGeometrySink& geometry, ProxyPayload& p, std::uint32_t type) {
    std::uint32_t count = 0;
    std::vector<HxGePoint3d> points;
    if (!p.u32(count)) return badCommand(type, "is cut short");
    if (!p.points(count, points)) return badCommand(type, countFault(count, p, kPointBytes, "vertices"));
    std::uint32_t entries = 0;
    if (!p.u32(entries)) return badCommand(type, "is cut short");
    // Compared before the vector is allocated, so the count cannot ask for more memory than the
    // payload justifies. It also means the reads in the loop below have the bytes they need.
    if (entries > p.left() / 4) return badCommand(type, countFault(entries, p, 4, "face entries"));
    std::vector<std::int32_t> faces(entries);
    for (std::int32_t& entry : faces) p.i32(entry);
    // Per face a count (negative for a hole) and that many vertex indices.
    for (std::size_t at = 0; at < faces.size();) {
      // Widened before the sign is turned, because the lowest 32-bit value has no positive
      // counterpart in 32 bits.
      const std::int64_t corners = faces[at] < 0 ? -static_cast<std::int64_t>(faces[at]) : faces[at];
      // In the list 4 0 1 2 3 3 0 1 4 the first face starts at 0 and the next at 5, where 9 - 5 -
      // 1 = 3 entries are left for its 3 corners. A count of 0 is refused.
      if (corners < 1 || static_cast<std::uint64_t>(corners) > faces.size() - at - 1) {
        return badCommand(type, "has a face that runs past its face list");
      }
      for (std::int64_t i = 1; i <= corners; ++i) {
        const std::int32_t index = faces[at + static_cast<std::size_t>(i)];
        if (index < 0 || static_cast<std::uint32_t>(index) >= count) return badCommand(type, "names a vertex it does not have");
      }
      at += static_cast<std::size_t>(corners) + 1;
    }
    // Fewer than three vertices or an empty face list is accepted but draws nothing.
    if (count >= 3 && !faces.empty()) {
      geometry.shell(static_cast<std::int32_t>(count), points.data(), static_cast<std::int32_t>(faces.size()),
                     faces.data(), nullptr, nullptr, nullptr);
    }
    return true;
  }

  bool text(HxGiGeometrySink& geometry, ProxyPayload& p, std::uint32_t type) {
    HxGePoint3d position;
    HxGeVector3d normal;
    HxGeVector3d direction;
    if (!p.point(position) || !p.vector(normal) || !p.vector(direction)) {
      return badCommand(type, "is cut short or not a number");
    }
    // The type picks two things independently: how the string is stored, and the order of the
    // fields. Here the first form has its height, width factor and oblique angle before the
    // string, the second has them behind it.
    const bool unicode = type == kUnicodeText || type == kUnicodeText2;
    double height = 0.0;
    double widthFactor = 1.0;
    double oblique = 0.0;
    std::string value;
    bool raw = false;
    if (type == kText || type == kUnicodeText) {
      if (!p.real(height) || !p.real(widthFactor) || !p.real(oblique)) return badCommand(type, "is cut short or not a number");
      if (!(unicode ? p.paddedUnicodeText(value) : p.paddedText(value))) return badCommand(type, "has an unended text");
    } else {
      if (!(unicode ? p.paddedUnicodeText(value) : p.paddedText(value))) return badCommand(type, "has an unended text");
      std::int32_t length = 0;
      std::int32_t rawFlag = 0;
      // The length is read only to step over it; the string has already been read up to its own
      // end.
      if (!p.i32(length) || !p.i32(rawFlag) || !p.real(height) || !p.real(widthFactor) || !p.real(oblique)) {
        return badCommand(type, "is cut short or not a number");
      }
      raw = rawFlag != 0;
    }
    // A width factor that is zero, negative or NaN falls back to 1, whereas a text without a
    // positive height is skipped.
    if (!(widthFactor > 0.0)) widthFactor = 1.0;
    if (!(height > 0.0)) return true;
    // The text runs in the plane of its normal.
    normal = unitNormal(normal);
    // The part of the direction along the normal is removed: for normal (0,0,1), direction (3,0,4)
    // becomes (3,0,0). The remainder is measured against the given length, so the test works at
    // any scale. A direction that is zero or along the normal leaves nothing, and an axis derived
    // from the normal is used.
    const double given = direction.length();
    direction = direction - normal * direction.dotProduct(normal);
    if (!(direction.length() > 1e-9 * given)) direction = hxgeArbitraryXAxis(normal);
    const std::string encoded = hoxa::text::encodeCharacters(hoxa::text::decodeTextLine(value, raw));
    if (!encoded.empty()) {
      geometry.text(position, normal, direction.normal(), height, widthFactor, oblique, encoded.c_str());
    }
    return true;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  const ProxyTables& tables_;
  // Offset behind the last byte that may be read; at_ is the offset of the next command and does
  // not pass it.
  std::size_t end_ = 0;
  std::size_t at_ = 0;
  std::uint32_t count_ = 0;
  // How far the transforms in force shrink and stretch, at most.
  double shrink_ = 1.0;
  double stretch_ = 1.0;
  SavedTraits saved_;
  ProxyGraphicsOutcome outcome_;
};

}  // namespace

ProxyGraphicsOutcome drawProxyGraphics(const std::uint8_t* data, std::size_t size, HxGiDrawContext& context,
                                       const ProxyTables& tables) {
  // Null data counts as empty, which run() reports as a fault of 0 bytes.
  if (data == nullptr) size = 0;
  return Reader(data, size, tables).run(context);
}

std::string proxyGraphicsFault(const std::uint8_t* data, std::size_t size) {
  hoxa::host::QuietAttributes attributes;
  hoxa::host::QuietGeometry geometry;
  hoxa::host::QuietDrawContext quiet(attributes, geometry);
  // Runs the same reading code against sinks that draw nothing, so the checks are those of a real
  // drawing. The empty tables are a temporary that lives until the end of this statement, which is
  // as long as the Reader refers to them.
  return drawProxyGraphics(data, size, quiet, {}).fault;
}

}  // namespace hoxa::entities
