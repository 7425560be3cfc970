// Class descriptors and defaults of the drawing-callback interfaces, and the
// base entity's drawing and transformation.
#include "hoxa/db_entity.h"
#include "hoxa/gi_drawing.h"

HX_RX_DEFINE_CREATABLE(HxGiVertexData, HxRxObject, "");
HX_RX_DEFINE_CREATABLE(HxGiTextStyle, HxRxObject, "");
HX_RX_DEFINE_MEMBERS(HxGiDrawContext, HxRxObject, "");
HX_RX_DEFINE_MEMBERS(HxGiAttributeSink, HxRxObject, "");
HX_RX_DEFINE_MEMBERS(HxGiGeometrySink, HxRxObject, "");

HxGiVertexData::~HxGiVertexData() = default;
const HxGeVector3d* HxGiVertexData::normals() const { return normals_; }

HxGiTextStyle::~HxGiTextStyle() = default;
double HxGiTextStyle::textSize() const { return textSize_; }
double HxGiTextStyle::xScale() const { return xScale_; }
double HxGiTextStyle::obliquingAngle() const { return obliquingAngle_; }

HxGiDrawContext::~HxGiDrawContext() = default;
// The default answers false and leaves the argument untouched, so a caller has to test the result
// before using the colour.
bool HxGiDrawContext::backgroundColor(HxCmColor&) const { return false; }
HxGiAttributeSink::~HxGiAttributeSink() = default;
// By default a colour is reduced to its index for setColor, and entityColor builds one back from
// color(), so anything beyond the index does not survive the round trip.
void HxGiAttributeSink::setEntityColor(const HxCmColor& color) { setColor(color.colorIndex()); }
HxCmColor HxGiAttributeSink::entityColor() const { return HxCmColor(color()); }
// The default drops the scale, and linetypeScale answers 1.0 whatever was passed here.
void HxGiAttributeSink::setLinetypeScale(double) {}
double HxGiAttributeSink::linetypeScale() const { return 1.0; }
HxGiGeometrySink::~HxGiGeometrySink() = default;

// An entity without drawing of its own draws nothing and still reports true.
bool HxDbEntity::worldDraw(HxGiDrawContext*) const { return true; }
Hoxa::ErrorStatus HxDbEntity::transformBy(const HxGeMatrix3d&) { return Hoxa::eNotImplemented; }
