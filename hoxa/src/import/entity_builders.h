#pragma once
// One host entity for one DXF entity, made outside any database. The
// importer then gives it its layer, colour and visibility and appends it.
#include "hoxa/db_color.h"
#include "hoxa/host/dxf_import.h"
#include "import/import_context.h"

class HxDbAttribute;
class HxDbEntity;

namespace hoxa::import {

enum class BuildOutcome { kBuilt, kUnsupported, kRefused };

struct BuiltEntity {
  BuildOutcome outcome = BuildOutcome::kRefused;
  HxDbEntity* entity = nullptr;  // kBuilt: owned by the caller
};

BuiltEntity buildEntity(ImportContext& context, const hoxa::dxf::Entity& entity);

// Per kind; each warns about what it refuses.
BuiltEntity buildCurve(ImportContext& context, const hoxa::dxf::Entity& entity);
BuiltEntity buildFlat(ImportContext& context, const hoxa::dxf::Entity& entity);
BuiltEntity buildText(ImportContext& context, const hoxa::dxf::Entity& entity);
BuiltEntity buildPolyline(ImportContext& context, const hoxa::dxf::Entity& entity);
BuiltEntity buildReference(ImportContext& context, const hoxa::dxf::Entity& entity);
BuiltEntity buildHatch(ImportContext& context, const hoxa::dxf::Entity& entity);
// Kinds kept as their picture (db_drawn_entities.h).
BuiltEntity buildDrawn(ImportContext& context, const hoxa::dxf::Entity& entity);
// A kind the reader does not interpret, kept as its proxy graphics;
// kUnsupported when it has none (or is a modeller kind, drawn as nothing).
BuiltEntity buildProxy(ImportContext& context, const hoxa::dxf::Entity& entity);
// Solids, regions and bodies: modeller data the host cannot read.
bool modellerKind(const std::string& type);
// An ATTRIB of an INSERT with its own layer, colour and visibility; null,
// with a warning, when it is refused.
HxDbAttribute* buildAttribute(ImportContext& context, const hoxa::dxf::AttributeEntity& source);

// The colour the file gives an entity: its index (by layer when out of
// range) and its true colour.
HxCmColor colourOf(const hoxa::dxf::EntityCommon& common);
// Colour and visibility from the file, for an entity that has its layer.
void applyCommonProperties(ImportContext& context, HxDbEntity& entity, const hoxa::dxf::EntityCommon& common);

inline BuiltEntity built(HxDbEntity* entity) { return {BuildOutcome::kBuilt, entity}; }
BuiltEntity refused(ImportContext& context, const hoxa::dxf::Entity& entity, const std::string& why);

}  // namespace hoxa::import
