#pragma once
// Reading ASCII DXF drawings into a neutral in-memory model.
//
// The reader knows nothing of the host database: it turns a file (or a memory
// buffer) into plain values that an importer maps onto database objects. Every
// value is kept as the file states it (object coordinates, angles in degrees
// where DXF uses degrees); defaults are the ones DXF defines for absent groups.
// Names (layers, blocks, styles) compare case-insensitively in DXF; the lookup
// helpers below do so.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#if defined(__GNUC__)
#define HOXA_DXF_API __attribute__((visibility("default")))
#else
#define HOXA_DXF_API
#endif

namespace hoxa::dxf {

struct Point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  friend bool operator==(const Point3&, const Point3&) = default;
};

inline constexpr int kColorByBlock = 0;
inline constexpr int kColorByLayer = 256;

// One group of extended data; values stay text, as in the file.
struct XDataGroup {
  int code = 0;
  std::string value;
};

// Extended data of one registered application (group 1001 and what follows it).
struct XData {
  std::string application;
  std::vector<XDataGroup> groups;
};

// Fields every entity may carry.
struct HOXA_DXF_API EntityCommon {
  std::string type;          // DXF type name as read, e.g. "LINE", "HATCH"
  std::size_t line = 0;      // line of the entity's type group, for messages
  std::string handle;        // group 5
  std::string ownerHandle;   // group 330 (R2000+: the owning block record)
  std::string layer = "0";   // group 8
  std::string linetype;      // group 6 as written; empty when absent (by layer)
  int color = kColorByLayer; // group 62: 0 by block, 256 by layer
  std::optional<std::uint32_t> trueColor;  // group 420, 0xRRGGBB
  double linetypeScale = 1.0;              // group 48
  double thickness = 0.0;                  // group 39
  Point3 extrusion{0.0, 0.0, 1.0};         // groups 210/220/230
  bool invisible = false;                  // group 60 = 1
  bool paperSpace = false;                 // group 67 = 1
  std::vector<XData> xdata;
  // Kinds the reader does not interpret may bring the picture their
  // application drew of them (proxy graphics): a byte count (92, or 160 in
  // newer files), then the bytes as hexadecimal in 310 groups. What could be
  // read of them; proxyGraphicsFault says what could not (odd or bad digits,
  // fewer bytes than counted).
  bool hasProxyGraphics = false;
  std::vector<std::uint8_t> proxyGraphics;
  std::string proxyGraphicsFault;

  const XData* findXData(std::string_view application) const;
};

struct Unsupported {};  // a kind the reader does not interpret; see EntityCommon::type

struct Line {
  Point3 start;  // 10
  Point3 end;    // 11
};

struct Point {
  Point3 position;           // 10
  double xAxisAngle = 0.0;   // 50, degrees
};

struct Circle {
  Point3 center;
  double radius = 0.0;
};

struct Arc {
  Point3 center;
  double radius = 0.0;
  double startAngle = 0.0;  // degrees
  double endAngle = 0.0;
};

// Vertex flags (group 70 of VERTEX).
inline constexpr int kVertexExtraFit = 1;
inline constexpr int kVertexCurveFitTangent = 2;
inline constexpr int kVertexSplineFit = 8;
inline constexpr int kVertexSplineFrame = 16;
inline constexpr int kVertex3dPolyline = 32;
inline constexpr int kVertex3dMesh = 64;
inline constexpr int kVertexPolyfaceMesh = 128;

struct Vertex {
  Point3 position;          // object coordinates for 2-D polylines, world otherwise
  double startWidth = 0.0;  // the polyline's default width when the vertex has none
  double endWidth = 0.0;
  double bulge = 0.0;
  double tangentDirection = 0.0;  // 50, degrees, for curve-fit tangents
  int flags = 0;                  // 70
  std::string layer;
  int color = kColorByLayer;
};

// One face of a polyface mesh: 1-based vertex indices, 0 = no corner, a
// negative index makes the edge that starts at that corner invisible.
struct PolyfaceFace {
  std::array<int, 4> vertexIndices{0, 0, 0, 0};
  std::string layer;
  int color = kColorByLayer;
};

// Polyline flags (group 70 of POLYLINE).
inline constexpr int kPolylineClosed = 1;  // for meshes: closed in M
inline constexpr int kPolylineCurveFit = 2;
inline constexpr int kPolylineSplineFit = 4;
inline constexpr int kPolyline3d = 8;
inline constexpr int kPolylinePolygonMesh = 16;
inline constexpr int kPolylineMeshClosedN = 32;
inline constexpr int kPolylinePolyfaceMesh = 64;
inline constexpr int kPolylineLinetypeGenerated = 128;

enum class PolylineKind { Polyline2d, Polyline3d, PolygonMesh, PolyfaceMesh };

// The heavy POLYLINE with its VERTEX records.
struct HOXA_DXF_API Polyline {
  int flags = 0;
  double elevation = 0.0;  // z of group 10
  double defaultStartWidth = 0.0;  // 40
  double defaultEndWidth = 0.0;    // 41
  int meshM = 0;         // 71; vertex count of a polyface mesh
  int meshN = 0;         // 72; face count of a polyface mesh
  int smoothDensityM = 0;  // 73
  int smoothDensityN = 0;  // 74
  int smoothSurfaceType = 0;  // 75: 0 none, 5 quadratic, 6 cubic, 8 Bezier
  std::vector<Vertex> vertices;     // for a polyface mesh: its positions only
  std::vector<PolyfaceFace> faces;  // polyface mesh only

  PolylineKind kind() const;
  bool closed() const { return (flags & kPolylineClosed) != 0; }
  bool meshClosedM() const { return (flags & kPolylineClosed) != 0; }
  bool meshClosedN() const { return (flags & kPolylineMeshClosedN) != 0; }
};

struct LwVertex {
  double x = 0.0;
  double y = 0.0;
  double startWidth = 0.0;  // the constant width when the vertex has none
  double endWidth = 0.0;
  double bulge = 0.0;
};

struct LwPolyline {
  int flags = 0;             // 70: 1 closed, 128 linetype generation
  double constantWidth = 0.0;  // 43
  double elevation = 0.0;      // 38
  std::vector<LwVertex> vertices;
  bool closed() const { return (flags & 1) != 0; }
};

struct Face3d {
  std::array<Point3, 4> corners{};  // a triangle repeats its third corner
  int invisibleEdges = 0;           // 70: bit i hides the edge from corner i
  bool edgeVisible(int edge) const { return (invisibleEdges & (1 << edge)) == 0; }
};

// SOLID and TRACE: corners in the file's order (the outline runs 0, 1, 3, 2).
struct Solid {
  std::array<Point3, 4> corners{};
};
struct Trace {
  std::array<Point3, 4> corners{};
};

struct Text {
  Point3 insertion;       // 10
  Point3 alignmentPoint;  // 11
  bool hasAlignmentPoint = false;
  double height = 0.0;    // 40
  double rotation = 0.0;  // 50, degrees
  double widthFactor = 1.0;   // 41
  double obliqueAngle = 0.0;  // 51, degrees
  std::string value;          // 1, escapes such as %%d kept as written
  std::string style = "STANDARD";  // 7
  int generationFlags = 0;    // 71: 2 backwards, 4 upside down
  int horizontalAlignment = 0;  // 72
  int verticalAlignment = 0;    // 73 for TEXT, 74 for attributes
};

// ATTRIB (after an INSERT) and ATTDEF (in a block) are text with a tag.
struct Attribute {
  Text text;
  std::string tag;  // 2
  int flags = 0;    // 70: 1 invisible, 2 constant, 4 verify, 8 preset
};
struct AttributeDefinition {
  Text text;
  std::string tag;
  std::string prompt;  // 3
  int flags = 0;
};

struct AttributeEntity {
  EntityCommon common;
  Attribute attribute;
};

struct MText {
  Point3 insertion;
  double height = 0.0;          // 40
  double referenceWidth = 0.0;  // 41
  int attachment = 1;           // 71: 1 top left ... 9 bottom right
  int drawingDirection = 1;     // 72
  std::string text;             // groups 3 then 1, joined; format codes kept
  std::string style = "STANDARD";
  Point3 xDirection{1.0, 0.0, 0.0};  // 11
  bool hasXDirection = false;
  double rotation = 0.0;             // 50, degrees, used without 11
  double lineSpacingFactor = 1.0;    // 44
  int lineSpacingStyle = 1;          // 73: 1 at least, 2 exactly
  int backgroundFlags = 0;           // 90: 1 a fill colour, 2 the window's
  int backgroundColour = 256;        // 63
  std::optional<std::uint32_t> backgroundTrueColour;  // 421
  double backgroundScale = 1.5;      // 45
  double definedHeight = 0.0;        // 46
  // Columns, from the embedded object (after group 101).
  int columnType = 0;                // 71: 0 none, 1 static, 2 dynamic
  int columnCount = 0;               // 72
  double columnWidth = 0.0;          // 44
  double columnGutter = 0.0;         // 45
  bool columnAutoHeight = true;      // 73
  std::vector<double> columnHeights;  // 46, one per column
};

struct Dimension {
  std::string blockName;      // 2; empty when the block is missing
  std::string styleName;      // 3
  int dimensionType = 0;      // 70
  Point3 definitionPoint;     // 10
  Point3 textMidpoint;        // 11
  Point3 blockInsertion;      // 12
  Point3 point13, point14, point15, point16;
  double angle = 0.0;          // 50, degrees
  double textRotation = 0.0;   // 53, degrees
  double measurement = 0.0;    // 42
  std::string text;            // 1
};

struct Insert {
  std::string blockName;
  Point3 insertion;
  Point3 scale{1.0, 1.0, 1.0};  // 41, 42, 43
  double rotation = 0.0;        // 50, degrees
  int columnCount = 1;          // 70
  int rowCount = 1;             // 71
  double columnSpacing = 0.0;   // 44
  double rowSpacing = 0.0;      // 45
  std::vector<AttributeEntity> attributes;
};

struct Ellipse {
  Point3 center;
  Point3 majorAxis{1.0, 0.0, 0.0};  // 11, relative to the centre
  double ratio = 1.0;               // 40, minor to major
  double startParameter = 0.0;      // 41, radians
  double endParameter = 6.283185307179586;  // 42
};

struct Spline {
  int flags = 0;    // 70: 1 closed, 2 periodic, 4 rational, 8 planar
  int degree = 3;   // 71
  std::vector<double> knots;
  std::vector<double> weights;
  std::vector<Point3> controlPoints;
  std::vector<Point3> fitPoints;
  std::optional<Point3> startTangent;  // 12
  std::optional<Point3> endTangent;    // 13
};

// HATCH: boundary paths in the object coordinates of its extrusion, at its
// elevation, and its pattern lines as the file gives them (already scaled
// and turned by the pattern's scale and angle).
enum class HatchEdgeKind { Line = 1, Arc = 2, Ellipse = 3, Spline = 4 };

struct HatchEdge {
  HatchEdgeKind kind = HatchEdgeKind::Line;
  Point3 start;             // line: 10; arc and ellipse: the centre
  Point3 end;               // line: 11; ellipse: the major axis end, from the centre
  double radius = 0.0;      // arc: 40; ellipse: minor to major ratio
  double startAngle = 0.0;  // 50, degrees (complemented for clockwise edges)
  double endAngle = 0.0;    // 51
  bool counterClockwise = true;  // 73
  Spline spline;            // spline edges (z of the points 0)
};

// Path flags (group 92).
inline constexpr int kHatchPathExternal = 1;
inline constexpr int kHatchPathPolyline = 2;
inline constexpr int kHatchPathOutermost = 16;

struct HatchPath {
  int flags = 0;
  bool closed = true;             // polyline paths: 73
  std::vector<LwVertex> vertices; // polyline paths: 10/20 and 42
  std::vector<HatchEdge> edges;   // edge paths
  bool polyline() const { return (flags & kHatchPathPolyline) != 0; }
};

struct HatchPatternLine {
  double angle = 0.0;  // 53, degrees
  Point3 base;         // 43/44
  Point3 offset;       // 45/46
  std::vector<double> dashes;  // 49: dash > 0, gap < 0, dot = 0
};

struct Hatch {
  double elevation = 0.0;         // z of group 10
  std::string patternName;        // 2
  bool solidFill = false;         // 70
  bool gradient = false;          // 450
  int style = 0;                  // 75: 0 odd parity, 1 outermost, 2 ignore islands
  double patternAngle = 0.0;      // 52, degrees
  double patternScale = 1.0;      // 41
  std::vector<HatchPath> paths;
  std::vector<HatchPatternLine> patternLines;
};

// RAY and XLINE.
struct InfiniteLine {
  Point3 base;       // 10
  Point3 direction;  // 11, unit length in the file
};

// MESH: vertices and faces (per face a count, then that many indices).
struct Mesh {
  std::vector<Point3> vertices;  // 10 after 92
  std::vector<int> faceList;     // 90 after 93
};

struct Leader {
  std::vector<Point3> vertices;  // 10
  bool arrowhead = true;         // 71
  bool spline = false;           // 72
  std::string styleName;         // 3
  double arrowSize = 0.0;        // DIMASZ of the entity's own overrides, 0 when none
};

// MULTILEADER: its leader lines (each ending at the landing) and its text.
struct MultiLeader {
  std::vector<std::vector<Point3>> lines;    // from the arrowhead to the landing
  std::vector<std::vector<Point3>> doglegs;  // from the landing on
  std::string text;          // 304, format codes kept
  Point3 textLocation;       // 12
  Point3 textDirection{1.0, 0.0, 0.0};  // 13
  double textHeight = 0.0;   // 41 of the context
  double arrowSize = 0.0;    // 140 of the context
  int attachment = 1;        // 171
  double textWidth = 0.0;    // 43 of the context: the text's wrapping width, 0 none
  double lineSpacingFactor = 1.0;  // 45 of the context
  bool hasText = false;
};

struct MlineVertex {
  Point3 position;   // 11
  Point3 direction;  // 12
  Point3 miter;      // 13
  std::vector<std::vector<double>> elementParameters;  // 41 per element after 74
};

struct Mline {
  std::string styleName;  // 2
  double scale = 1.0;     // 40
  int flags = 0;          // 71: 2 closed
  int elementCount = 0;   // 73
  std::vector<MlineVertex> vertices;
  bool closed() const { return (flags & 2) != 0; }
};

struct Tolerance {
  Point3 insertion;                    // 10
  Point3 xDirection{1.0, 0.0, 0.0};    // 11
  std::string text;                    // 1
  std::string styleName;               // 3
};

// IMAGE and WIPEOUT: a frame of u by v pixel vectors.
struct RasterFrame {
  Point3 insertion;  // 10
  Point3 u;          // 11, one pixel along the rows
  Point3 v;          // 12, one pixel down the columns
  Point3 size;       // 13, pixels
  int clipType = 1;  // 71: 1 rectangle, 2 polygon
  std::vector<Point3> clip;  // 14, pixel coordinates from the top left
};

// PDFUNDERLAY and its kin: a placed sheet with an optional clip boundary.
struct Underlay {
  Point3 insertion;                // 10
  Point3 scale{1.0, 1.0, 1.0};     // 41-43
  double rotation = 0.0;           // 50, degrees
  std::vector<Point3> clip;        // 11, in the underlay's own units
};

struct Shape {
  Point3 insertion;         // 10
  double size = 1.0;        // 40
  std::string name;         // 2
  double rotation = 0.0;    // 50, degrees
};

struct Viewport {
  Point3 center;         // 10, paper space
  double width = 0.0;    // 40
  double height = 0.0;   // 41
  int status = 0;        // 68: 0 off, -1 on but not active, n > 0 stacking order
  int id = 0;            // 69; 1 is the paper space view itself
  Point3 viewCenter;     // 12/22, display coordinates
  Point3 viewDirection{0.0, 0.0, 1.0};
  Point3 viewTarget;
  double viewHeight = 1.0;   // 45
  double twist = 0.0;        // 51, degrees
  double lensLength = 50.0;  // 42
  std::vector<std::string> frozenLayerHandles;  // 331/341
  std::vector<std::string> frozenLayers;        // names, resolved or from extended data
};

// A kind's data kept on the heap, so that an entity costs the size of the
// small kinds wherever it is held: a large drawing is mostly lines and
// circles, and its entities are moved while the list of them grows.
template <class T>
class Boxed {
 public:
  Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}  // NOLINT: implicit, as the kind itself
  Boxed(const Boxed& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;
  ~Boxed() = default;

  // Null only after the box was moved from.
  T* get() { return value_.get(); }
  const T* get() const { return value_.get(); }

 private:
  std::unique_ptr<T> value_;
};

// How EntityData holds a kind: in place when it is no larger than a line.
template <class T>
using StoredKind = std::conditional_t<(sizeof(T) <= sizeof(Line)), T, Boxed<T>>;

template <class... Kinds>
using EntityDataOf = std::variant<StoredKind<Kinds>...>;

using EntityData = EntityDataOf<Unsupported, Line, Point, Circle, Arc, Polyline, LwPolyline,
                                Face3d, Solid, Trace, Text, AttributeDefinition, MText,
                                Dimension, Insert, Ellipse, Spline, Viewport, Hatch,
                                InfiniteLine, Mesh, Leader, MultiLeader, Mline, Tolerance,
                                RasterFrame, Underlay, Shape>;

struct Entity {
  EntityCommon common;
  EntityData data;

  // The kind's data, or nullptr when the entity is of another kind.
  template <class T> const T* as() const {
    const StoredKind<T>* stored = std::get_if<StoredKind<T>>(&data);
    if constexpr (std::is_same_v<StoredKind<T>, T>) {
      return stored;
    } else {
      return stored != nullptr ? stored->get() : nullptr;
    }
  }
  template <class T> T* as() { return const_cast<T*>(std::as_const(*this).template as<T>()); }
  template <class T> bool is() const { return std::holds_alternative<StoredKind<T>>(data); }
  bool supported() const { return !is<Unsupported>(); }
};

// Block flags (group 70 of BLOCK).
inline constexpr int kBlockAnonymous = 1;
inline constexpr int kBlockHasAttributes = 2;
inline constexpr int kBlockExternal = 4;
inline constexpr int kBlockOverlay = 8;

struct HOXA_DXF_API Block {
  std::string name;
  std::string handle;
  std::string blockRecordHandle;  // 330 of BLOCK (R2000+)
  std::string layer = "0";
  Point3 basePoint;
  int flags = 0;
  std::string xrefPath;     // 1
  std::string description;  // 4
  std::size_t line = 0;
  std::vector<Entity> entities;

  bool anonymous() const;   // flag 1 or a name beginning with '*'
  bool modelSpace() const;  // *Model_Space
  bool paperSpace() const;  // *Paper_Space, *Paper_Space0, ...
  bool layout() const { return modelSpace() || paperSpace(); }
};

struct Layer {
  std::string name;
  std::string handle;
  int color = 7;        // always positive; see off
  bool off = false;     // a negative colour in the file
  int flags = 0;        // 1 frozen, 2 frozen in new viewports, 4 locked
  std::string linetype = "CONTINUOUS";
  std::optional<std::uint32_t> trueColor;
  bool plot = true;     // 290
  bool frozen() const { return (flags & 1) != 0; }
  bool locked() const { return (flags & 4) != 0; }
};

struct TextStyle {
  std::string name;
  std::string handle;
  int flags = 0;            // 1 shape file, 4 vertical text
  double height = 0.0;      // 40, 0 = not fixed
  double widthFactor = 1.0; // 41
  double obliqueAngle = 0.0;  // 50, degrees
  int generationFlags = 0;    // 71
  double lastHeight = 0.0;    // 42
  std::string fontFile;       // 3
  std::string bigFontFile;    // 4
  bool vertical() const { return (flags & 4) != 0; }
  bool shapeFile() const { return (flags & 1) != 0; }
};

struct Linetype {
  std::string name;
  std::string handle;
  std::string description;  // 3
  double patternLength = 0.0;  // 40
  std::vector<double> elements;  // 49: dash > 0, gap < 0, dot = 0
};

// A VPORT table record: a tiled model viewport; "*ACTIVE" is the current one.
struct ViewportRecord {
  std::string name;
  Point3 lowerLeft;               // 10/20
  Point3 upperRight{1.0, 1.0, 0.0};  // 11/21
  Point3 viewCenter;              // 12/22
  Point3 viewDirection{0.0, 0.0, 1.0};  // 16/26/36
  Point3 viewTarget;              // 17/27/37
  double viewHeight = 1.0;        // 40
  double aspectRatio = 1.0;       // 41
  double lensLength = 50.0;       // 42
  double twist = 0.0;             // 51, degrees
  int viewMode = 0;               // 71
};

// A VIEW table record: a named view.
struct View {
  std::string name;
  Point3 center;                  // 10/20
  double height = 1.0;            // 40
  double width = 1.0;             // 41
  Point3 direction{0.0, 0.0, 1.0};  // 11/21/31
  Point3 target;                  // 12/22/32
  double lensLength = 50.0;       // 42
  double twist = 0.0;             // 50, degrees
  int flags = 0;                  // 70: 1 paper space view
};

struct BlockRecord {
  std::string name;
  std::string handle;
  std::string layoutHandle;  // 340
};

// A LAYOUT object of the OBJECTS section (R2000+).
struct Layout {
  std::string name;
  std::string handle;
  std::string blockRecordHandle;  // 340
  int tabOrder = 0;               // 71
};

struct ClassRecord {
  std::string dxfName;      // 1
  std::string className;    // 2
  std::string application;  // 3
};

struct HeaderGroup {
  int code = 0;
  std::string value;
};

struct HeaderVariable {
  std::string name;  // with its '$'
  std::size_t line = 0;
  std::vector<HeaderGroup> groups;
};

// All header variables in file order, with typed access. A value that does
// not parse answers "absent".
class HOXA_DXF_API HeaderVariables {
 public:
  const HeaderVariable* find(std::string_view name) const;
  std::optional<std::string> text(std::string_view name) const;
  std::optional<double> number(std::string_view name) const;
  std::optional<long long> integer(std::string_view name) const;
  std::optional<Point3> point(std::string_view name) const;

  std::optional<std::string> dxfVersion() const { return text("$ACADVER"); }
  std::optional<Point3> extMin() const { return point("$EXTMIN"); }
  std::optional<Point3> extMax() const { return point("$EXTMAX"); }
  std::optional<Point3> insBase() const { return point("$INSBASE"); }
  std::optional<double> facetRes() const { return number("$FACETRES"); }
  std::optional<long long> isolines() const { return integer("$ISOLINES"); }
  std::optional<long long> tileMode() const { return integer("$TILEMODE"); }
  std::optional<long long> pdMode() const { return integer("$PDMODE"); }
  std::optional<double> pdSize() const { return number("$PDSIZE"); }

  std::vector<HeaderVariable> variables;
};

struct Tables {
  std::vector<Layer> layers;
  std::vector<TextStyle> textStyles;
  std::vector<Linetype> linetypes;
  std::vector<ViewportRecord> viewports;
  std::vector<View> views;
  std::vector<BlockRecord> blockRecords;
};

struct HOXA_DXF_API Drawing {
  HeaderVariables header;
  std::vector<ClassRecord> classes;
  Tables tables;
  std::vector<Block> blocks;
  std::vector<Entity> modelSpace;  // ENTITIES section, model space
  std::vector<Entity> paperSpace;  // ENTITIES section, the active paper space
  std::vector<Layout> layouts;

  const Layer* findLayer(std::string_view name) const;
  const TextStyle* findTextStyle(std::string_view name) const;
  const Block* findBlock(std::string_view name) const;
  // The first "*ACTIVE" VPORT record: the current model view, when the file has one.
  const ViewportRecord* activeViewport() const;
};

struct ReadLimits {
  std::size_t maxFileBytes = std::size_t{512} << 20;
  std::size_t maxValueBytes = std::size_t{64} << 10;  // longer values are cut
  std::size_t maxVerticesPerEntity = 1'000'000;       // polylines, splines
  std::size_t maxMeshVertices = 1'000'000;            // M x N of a polygon mesh
  std::size_t maxWarnings = 200;                      // later ones are only counted
  // A file that ends before its EOF (cut short in a copy or a download) is
  // refused unless the user asks to recover it: then what was read before
  // the cut is kept and ReadResult::truncation says where the file ends.
  bool recoverTruncated = false;
};

struct ReadResult {
  bool ok = false;
  std::string message;  // on failure: "line N: ..."
  std::vector<std::string> warnings;  // "line N: ..."
  std::size_t suppressedWarnings = 0;  // warnings beyond ReadLimits::maxWarnings
  // The file ends before its EOF: refused (ok false), or recovered when
  // ReadLimits::recoverTruncated asked for it. truncation: "line N: ..."
  // where it ends.
  bool truncated = false;
  std::string truncation;
  Drawing drawing;  // complete when ok; what was read before the error otherwise
};

HOXA_DXF_API ReadResult readDxfBuffer(std::string_view text, const ReadLimits& limits = {});
HOXA_DXF_API ReadResult readDxfFile(const std::string& path, const ReadLimits& limits = {});

}  // namespace hoxa::dxf
