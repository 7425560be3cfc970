/*
 * Fills a new host database from a parsed DXF drawing, with one ImportContext carrying the name
 * lookups and warnings from step to step. Header variables go first, then linetypes, layers and
 * text styles, because later steps find these by name. Block records are all created before
 * entities are placed, so an entity may refer to a block defined further on. Entities are then
 * built, given their layer and common properties and appended, block by block and finally in the
 * drawing's own model and paper lists. The break key ends the import early with false.
 */
#include "import/dxf_to_database.h"

#include <algorithm>
#include <cmath>

#include "core/text_util.h"
#include "import/external_references.h"
#include "import/linetypes.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_text_style_table.h"
#include "hoxa/db_viewport.h"
#include "hoxa/commandline.h"
#include "hoxa/hds.h"
#include "import/entity_builders.h"
#include "import/import_context.h"
#include "import/layout_names.h"
#include "import/xdata_conversion.h"

namespace hoxa::import {

namespace {

using namespace hoxa::dxf;

void setPoint(HxDbDatabase& database, const char* name, const Point3& value) {
  resbuf v{};
  v.type = RT3DPOINT;
  v.value.point[0] = value.x;
  v.value.point[1] = value.y;
  v.value.point[2] = value.z;
  database.setHeaderVar(name, &v);
}

// Each variable is handled on its own: one that is absent leaves the database's value alone, and a
// bad one does not stop the rest.
void importHeader(const HeaderVariables& header, HxDbDatabase& database, ImportContext& context) {
  const auto extMin = header.extMin();
  const auto extMax = header.extMax();
  // Extents are taken only as a pair; if either corner is missing or not finite, neither is used.
  if (extMin && extMax && finite(*extMin) && finite(*extMax)) {
    database.setExtents(toPoint(*extMin), toPoint(*extMax));
  }
  // The warning carries the line of the variable in the file, or 0 when the header has no such
  // entry.
  auto warnRange = [&](const char* name) {
    const HeaderVariable* variable = header.find(name);
    context.warn(variable != nullptr ? variable->line : 0, std::string(name) + " is out of range; the default is kept");
  };
  if (auto value = header.facetRes(); value && database.setFacetres(*value) != Hoxa::eOk) warnRange("$FACETRES");
  if (auto value = header.isolines()) {
    // The range is tested before the cast, since narrowing could turn a bad value into a good one:
    // 65540 would become 4 as int16_t and be accepted.
    if (*value < 0 || *value > 2047 || database.setIsolines(static_cast<int16_t>(*value)) != Hoxa::eOk) {
      warnRange("$ISOLINES");
    }
  }
  if (auto value = header.tileMode()) {
    // Checked before narrowing as well; 65537 would otherwise arrive as 1.
    if ((*value != 0 && *value != 1) || database.setTilemode(static_cast<int16_t>(*value)) != Hoxa::eOk) {
      warnRange("$TILEMODE");
    }
  }
  // Values other than 0 and 1 are passed over without a warning, as they are for $PSLTSCALE below.
  if (auto value = header.integer("$DISPSILH"); value && (*value == 0 || *value == 1)) {
    database.setDispSilh(static_cast<int16_t>(*value));
  }
  for (const char* name : {"$LTSCALE", "$CELTSCALE"}) {
    if (auto value = header.number(name)) {
      if (std::isfinite(*value) && *value > 0.0) {
        resbuf v{};
        v.type = RTREAL;
        v.value.real = *value;
        // Skips the dollar sign, as the host's names have none: "$LTSCALE" is set as "LTSCALE".
        database.setHeaderVar(name + 1, &v);
      } else {
        warnRange(name);
      }
    }
  }
  if (auto value = header.integer("$PSLTSCALE"); value && (*value == 0 || *value == 1)) {
    resbuf v{};
    v.type = RTSHORT;
    v.value.int16 = static_cast<int16_t>(*value);
    database.setHeaderVar("PSLTSCALE", &v);
  }
  if (auto value = header.integer("$FILLMODE")) {
    if (*value == 0 || *value == 1) {
      resbuf v{};
      v.type = RTSHORT;
      v.value.int16 = static_cast<int16_t>(*value);
      database.setHeaderVar("FILLMODE", &v);
    } else {
      warnRange("$FILLMODE");
    }
  }
  if (auto value = header.insBase(); value && finite(*value)) setPoint(database, "INSBASE", *value);
  // The bounds are those of int16_t, so the cast below cannot change the value; anything outside
  // is ignored without a warning.
  if (auto value = header.pdMode(); value && *value >= -32768 && *value <= 32767) {
    resbuf v{};
    v.type = RTSHORT;
    v.value.int16 = static_cast<int16_t>(*value);
    database.setHeaderVar("PDMODE", &v);
  }
  // Zero and negative sizes pass through unchanged; only NaN and infinity are held back.
  if (auto value = header.pdSize(); value && std::isfinite(*value)) {
    resbuf v{};
    v.type = RTREAL;
    v.value.real = *value;
    database.setHeaderVar("PDSIZE", &v);
  }
  {
    // A missing, zero, negative or non-finite variable gives the fallback, so the products below
    // cannot be zero or negative through a bad header.
    auto positive = [&](const char* name, double fallback) {
      const auto value = header.number(name);
      return value && std::isfinite(*value) && *value > 0.0 ? *value : fallback;
    };
    const double scale = positive("$DIMSCALE", 1.0);
    // Both sizes are stored already scaled: with $DIMSCALE 2 and no $DIMASZ, the first is 0.18 * 2
    // = 0.36.
    context.setDimensionSizes(positive("$DIMASZ", 0.18) * scale, positive("$DIMTXT", 0.18) * scale);
  }
  if (auto value = header.dxfVersion()) {
    // At most 32 characters are kept. The named copy gives the resbuf a writable buffer that lives
    // until setHeaderVar has returned.
    std::string text = value->substr(0, 32);
    resbuf v{};
    v.type = RTSTR;
    v.value.text = text.data();
    database.setHeaderVar("DXFVERSION", &v);
  }
}

// A new record named and added to its table; one the table did not take
// (refused, or storage ran out on the way) is deleted.
bool namedAndAdded(HxDbSymbolTable& table, HxDbSymbolTableRecord* record, const std::string& name, HxDbObjectId& id) {
  if (record == nullptr) return false;
  bool added = false;
  try {
    // The name is set first, and a refused name means the table is never asked.
    added = record->setName(name.c_str()) == Hoxa::eOk && table.add(id, record) == Hoxa::eOk;
  } catch (...) {
    // A record that already has a database belongs to it and must not be deleted here; the same
    // test guards the ordinary failure path below.
    if (record->database() == nullptr) delete record;
    throw;
  }
  if (!added && record->database() == nullptr) delete record;
  return added;
}

// A layer the table already holds is opened and overwritten with the file's properties instead of
// being added again. If a name occurs twice in the file and the table finds the first, the later
// entry's properties win.
void importLayers(const std::vector<Layer>& layers, HxDbDatabase& database, ImportContext& context) {
  HxDbLayerTable* table = nullptr;
  if (database.getLayerTable(table, HxDb::kForWrite) != Hoxa::eOk) return;
  for (const Layer& layer : layers) {
    HxDbLayerTableRecord* record = nullptr;
    HxDbObjectId id;
    if (table->getAt(layer.name.c_str(), record, HxDb::kForWrite) != Hoxa::eOk) {
      record = new HxDbLayerTableRecord();
      if (!namedAndAdded(*table, record, layer.name, id)) {
        context.warn("layer '" + layer.name + "' cannot be made (bad or repeated name)");
        continue;
      }
    }
    id = record->objectId();
    // Indexes outside 1 to 255 become 7, so 0, 256 and negative values all do. The test also keeps
    // the cast within int16_t.
    HxCmColor colour(static_cast<int16_t>(layer.color >= 1 && layer.color <= 255 ? layer.color : 7));
    // Applied on top of the index, so it has to follow the constructor above.
    if (layer.trueColor) colour.setTrueColor(*layer.trueColor);
    record->setColor(colour);
    record->setLinetypeObjectId(linetypeNamed(context, layer.linetype));
    record->setIsOff(layer.off);
    record->setIsFrozen(layer.frozen());
    record->setIsLocked(layer.locked());
    record->close();
    // Entities name their layer by text; this entry lets the context resolve that name to the
    // record later.
    context.rememberLayer(layer.name, id);
  }
  table->close();
}

// Existing styles are updated in place, as layers are. A style that cannot be made is not
// remembered in the context.
void importTextStyles(const std::vector<TextStyle>& styles, HxDbDatabase& database, ImportContext& context) {
  HxDbTextStyleTable* table = nullptr;
  if (database.getTextStyleTable(table, HxDb::kForWrite) != Hoxa::eOk) return;
  for (const TextStyle& style : styles) {
    HxDbTextStyleTableRecord* record = nullptr;
    HxDbObjectId id;
    if (table->getAt(style.name.c_str(), record, HxDb::kForWrite) != Hoxa::eOk) {
      record = new HxDbTextStyleTableRecord();
      if (record == nullptr || record->setName(style.name.c_str()) != Hoxa::eOk || table->add(id, record) != Hoxa::eOk) {
        delete record;
        context.warn("text style '" + style.name + "' cannot be made (bad or repeated name)");
        continue;
      }
    }
    id = record->objectId();
    // Zero, negative and non-finite heights all become 0.0, which in DXF means that the style
    // fixes no height. The record and the context are given this same cleaned value.
    const double height = std::isfinite(style.height) && style.height > 0.0 ? style.height : 0.0;
    record->setTextSize(height);
    // A width factor the record refuses is replaced by 1.0, so the style is kept rather than
    // dropped.
    if (record->setXScale(style.widthFactor) != Hoxa::eOk) record->setXScale(1.0);
    record->setObliquingAngle(radians(style.obliqueAngle));
    record->setIsVertical(style.vertical());
    if (!style.fontFile.empty()) record->setFileName(style.fontFile.c_str());
    record->close();
    context.rememberTextStyle(style.name, id, height);
  }
  table->close();
}

// A layout's name kept with the block record of its space.
void tagLayout(HxDbObjectId recordId, const std::string& layoutName, int tabOrder) {
  HxDbObject* record = nullptr;
  if (hxdbOpenHxDbObject(record, recordId, HxDb::kForWrite) != Hoxa::eOk) return;
  // The chain belongs to this function, so both the normal and the exception path release it and
  // then close the record.
  resbuf* chain = layoutTag(layoutName, tabOrder);
  try {
    if (chain != nullptr) record->setXData(chain);
  } catch (...) {
    hds_relrb(chain);
    record->close();
    throw;
  }
  hds_relrb(chain);
  record->close();
}

// Ties a block of the drawing to the record that receives its entities. The pointer refers into
// drawing.blocks, so the drawing must stay alive and unchanged while plans are in use. The last
// field is the place name under which skipped entities are tallied.
struct BlockPlan {
  const Block* block = nullptr;
  HxDbObjectId recordId;
  const char* where = "blocks";
};

// Creates or finds the record for each block without placing any entities, and returns the plans
// in file order. An empty result means there were no usable blocks or the table could not be
// opened.
std::vector<BlockPlan> defineBlocks(const Drawing& drawing, HxDbDatabase& database, ImportContext& context) {
  std::vector<BlockPlan> plans;
  HxDbBlockTable* table = nullptr;
  if (database.getBlockTable(table, HxDb::kForWrite) != Hoxa::eOk) return plans;
  for (const Block& block : drawing.blocks) {
    BlockPlan plan{&block, {}, "blocks"};
    // Model space and the active paper space already exist in the database, so their blocks are
    // mapped to those records and no new one is made.
    if (block.modelSpace()) {
      plan.recordId = database.modelSpaceId();
      plan.where = "model";
    } else if (block.paperSpace() && hoxa::core::equalsNoCase(block.name, "*Paper_Space")) {
      plan.recordId = database.paperSpaceId();
      plan.where = "paper";
    } else {
      // Any other paper space, such as "*Paper_Space0", gets a record of its own but is still
      // tallied as "paper".
      if (block.paperSpace()) plan.where = "paper";
      auto* record = new HxDbBlockTableRecord();
      if (!namedAndAdded(*table, record, block.name, plan.recordId)) {
        context.warn(block.line, "block '" + block.name + "' cannot be defined (bad or repeated name); left out");
        // No plan is stored for a refused block, so its entities are not imported either.
        continue;
      }
      record->setOrigin(toPoint(block.basePoint));
      // Closed here because importEntities opens the record again for writing.
      record->close();
    }
    context.rememberBlock(block.name, plan.recordId);
    plans.push_back(plan);
  }
  table->close();
  return plans;
}

// Every paper-space block becomes a layout: named as the drawing's LAYOUT
// objects name it, else by its block name (the active one "Layout1").
void tagLayouts(const Drawing& drawing, const std::vector<BlockPlan>& blocks, HxDbDatabase& database,
                ImportContext& context) {
  // Collects the records named by LAYOUT objects, so that the two fallback steps below do not
  // overwrite those names.
  std::vector<HxDbObjectId> named;
  for (const LayoutName& layout : layoutNames(drawing)) {
    if (layout.modelSpace) continue;
    HxDbObjectId record = context.blockId(layout.blockName);
    // A layout whose block is not known to the context has no record to carry its name and is
    // passed over.
    if (record.isNull()) continue;
    named.push_back(record);
    tagLayout(record, layout.name, layout.tabOrder);
  }
  auto isNamed = [&](HxDbObjectId id) { return std::find(named.begin(), named.end(), id) != named.end(); };
  if (!isNamed(database.paperSpaceId())) tagLayout(database.paperSpaceId(), kDefaultLayoutName, 1);
  // Tab 1 is the active paper space's fallback, so the others count from 2. Without LAYOUT
  // objects, "*Paper_Space" gets the default name at 1 and "*Paper_Space0" keeps its block name at
  // 2.
  int order = 2;
  for (const BlockPlan& plan : blocks) {
    if (plan.block->paperSpace() && plan.recordId != database.paperSpaceId() && !isNamed(plan.recordId)) {
      tagLayout(plan.recordId, plan.block->name, order++);
    }
  }
}

// Called for every appended entity; the cast and the type test make it do nothing unless both the
// host entity and its source are viewports.
void freezeViewportLayers(ImportContext& context, HxDbEntity* entity, const Entity& source) {
  auto* viewport = HxDbViewport::cast(entity);
  const Viewport* data = source.as<Viewport>();
  if (viewport == nullptr || data == nullptr) return;
  for (const std::string& name : data->frozenLayers) {
    const HxDbObjectId layer = context.layerId(name, source.common.line);
    if (!layer.isNull()) viewport->freezeLayerInViewport(layer);
  }
}

// One entity built and appended to the record; storage refused on the way
// (std::bad_alloc) leaves neither the entity nor an open object behind.
void importEntity(ImportContext& context, HxDbBlockTableRecord& record, const Entity& source, const char* where) {
  BuiltEntity made = buildEntity(context, source);
  if (made.outcome == BuildOutcome::kUnsupported) {
    context.skip(source.common.type, where);
    return;
  }
  // A refused entity needs no message here, because its builder has already given the warning.
  if (made.outcome != BuildOutcome::kBuilt) return;
  HxDbEntity* entity = made.entity;
  bool appended = false;
  try {
    // The layer goes first, so that the sub-entities a polyline brings along
    // take it when they enter the database with it.
    entity->setLayer(context.layerId(source.common.layer, source.common.line));
    applyCommonProperties(context, *entity, source.common);
    if (record.appendHxDbEntity(entity) != Hoxa::eOk) {
      delete entity;
      context.warn(source.common.line, source.common.type + " cannot be added to the drawing; left out");
      return;
    }
    appended = true;
    // Extended data is optional: if it cannot be kept, the entity stays in the drawing and only a
    // tally records the loss.
    if (!source.common.xdata.empty()) {
      int dropped = 0;
      resbuf* chain = xdataChain(source.common.xdata, &dropped);
      Hoxa::ErrorStatus kept = Hoxa::eOk;
      try {
        if (chain != nullptr) kept = entity->setXData(chain);
      } catch (...) {
        // Frees the chain only; the outer handler then deals with the entity.
        hds_relrb(chain);
        throw;
      }
      hds_relrb(chain);
      // A refused chain takes precedence over dropped groups, so one entity adds to at most one of
      // these two tallies.
      if (chain != nullptr && kept != Hoxa::eOk) {
        context.count("entities whose extended data is too large or malformed to keep");
      } else if (dropped > 0) {
        context.count("groups of extended data of kinds the host does not keep");
      }
    }
    freezeViewportLayers(context, entity, source);
  } catch (...) {
    // The database owns an appended entity; one it never took is ours.
    if (appended || entity->database() != nullptr) {
      entity->close();
    } else {
      delete entity;
    }
    throw;
  }
  entity->close();
}

// False when the break key stopped it.
bool importEntities(ImportContext& context, HxDbObjectId recordId, const std::vector<Entity>& entities,
                    const char* where) {
  if (entities.empty()) return true;
  HxDbBlockTableRecord* record = nullptr;
  // Only the break key yields false. A record that cannot be opened is passed over, and the import
  // goes on with the next.
  if (hxdbOpenObject(record, recordId, HxDb::kForWrite) != Hoxa::eOk) return true;
  bool whole = true;
  try {
    for (const Entity& source : entities) {
      // Asked before each entity, so a stop falls between two entities and those already appended
      // remain in the record.
      if (hds_usrbrk() != 0) {
        whole = false;
        break;
      }
      importEntity(context, *record, source, where);
    }
  } catch (...) {
    record->close();
    throw;
  }
  record->close();
  return whole;
}

}  // namespace

bool importDxfDrawing(const Drawing& drawing, HxDbDatabase& database, ImportReport& report, std::string* error) {
  // Checked before anything is written, as the blocks and the loose entities are placed in these
  // two records.
  if (database.modelSpaceId().isNull() || database.paperSpaceId().isNull()) {
    if (error) *error = "the database has no model or paper space";
    return false;
  }
  ImportContext context(database, report);
  importHeader(drawing.header, database, context);
  importLinetypes(drawing.tables.linetypes, database, context);
  importLayers(drawing.tables.layers, database, context);
  importTextStyles(drawing.tables.textStyles, database, context);
  const std::vector<BlockPlan> blocks = defineBlocks(drawing, database, context);
  // The context is told once per block, so three external references add three to the tally.
  for (std::size_t i = externalReferenceBlocks(drawing); i > 0; --i) {
    context.count("external references whose drawings are not loaded (their references show nothing)");
  }
  // Must follow defineBlocks, which registers the block names that layouts are looked up by.
  tagLayouts(drawing, blocks, database, context);
  bool whole = true;
  for (const BlockPlan& plan : blocks) {
    // Once a call has returned false, the short circuit keeps every later block and space from
    // being opened.
    whole = whole && importEntities(context, plan.recordId, plan.block->entities, plan.where);
  }
  whole = whole && importEntities(context, database.modelSpaceId(), drawing.modelSpace, "model");
  whole = whole && importEntities(context, database.paperSpaceId(), drawing.paperSpace, "paper");
  if (!whole) {
    // The database filled so far is the caller's to throw away.
    if (error) *error = "stopped by the break key";
    // Leaves before reportTallies, so the tallies gathered so far are not reported for a stopped
    // import.
    return false;
  }
  context.reportTallies();
  return true;
}

}  // namespace hoxa::import
