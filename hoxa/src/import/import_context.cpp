/*
 * Resolves the layer, text style and block names of a DXF file to database ids and collects the
 * import's warnings. The remember methods fill maps under upper-cased names and the lookups read
 * them, so styles and blocks must be remembered before anything asks for them; a miss gives null.
 * Layers differ: a miss goes on to the database's layer table and may create a record. Tallies and
 * skipped kinds become warnings only when reportTallies runs, so that call belongs after all
 * counting. The free functions at the end turn file points and extrusions into host geometry.
 */
#include "import/import_context.h"

#include <cmath>

#include "hoxa/db_database.h"
#include "hoxa/db_layer_table.h"
#include "core/text_util.h"
#include "import/entity_builders.h"

namespace hoxa::import {

std::string ImportContext::key(std::string_view name) { return hoxa::core::toUpperAscii(name); }

HxDbObjectId ImportContext::layerId(const std::string& name, std::size_t line) {
  const std::string wanted = name.empty() ? "0" : name;
  auto found = layers_.find(key(wanted));
  if (found != layers_.end()) return found->second;
  HxDbLayerTable* table = nullptr;
  HxDbObjectId id;
  if (database_.getLayerTable(table, HxDb::kForWrite) == Hoxa::eOk) {
    // Finds layers that are in the table but were never remembered here.
    if (table->getAt(wanted.c_str(), id) != Hoxa::eOk) {
      auto* record = new HxDbLayerTableRecord();
      // Once add succeeds the table holds the record, so it is closed; if an earlier step fails it
      // is still ours and is deleted.
      if (record != nullptr && record->setName(wanted.c_str()) == Hoxa::eOk && table->add(id, record) == Hoxa::eOk) {
        record->setColor(HxCmColor(7));
        record->close();
        warn(line, "layer '" + wanted + "' is used but not defined; made with colour 7");
      } else {
        delete record;
        id = HxDbObjectId::kNull;
        warn(line, "layer name '" + wanted + "' cannot be used; layer 0 taken instead");
      }
    }
    // Closed before the fallback below, which may open the same table for writing again.
    table->close();
  }
  // The test against "0" ends the recursion if layer 0 itself cannot be had.
  if (id.isNull() && wanted != "0") id = layerId("0", line);
  // The fallback is remembered under the unusable name too, so its warning is not repeated for
  // later entities.
  layers_[key(wanted)] = id;
  return id;
}

void ImportContext::rememberLayer(const std::string& name, HxDbObjectId id) { layers_[key(name)] = id; }

HxDbObjectId ImportContext::textStyleId(const std::string& name) const {
  auto found = styles_.find(key(name));
  return found == styles_.end() ? HxDbObjectId::kNull : found->second;
}

void ImportContext::rememberTextStyle(const std::string& name, HxDbObjectId id, double fixedHeight) {
  styles_[key(name)] = id;
  styleHeights_[key(name)] = fixedHeight;
}

double ImportContext::textStyleHeight(const std::string& name) const {
  auto found = styleHeights_.find(key(name));
  return found == styleHeights_.end() ? 0.0 : found->second;
}

HxDbObjectId ImportContext::blockId(const std::string& name) const {
  auto found = blocks_.find(key(name));
  return found == blocks_.end() ? HxDbObjectId::kNull : found->second;
}

void ImportContext::rememberBlock(const std::string& name, HxDbObjectId id) { blocks_[key(name)] = id; }

void ImportContext::warn(std::size_t line, const std::string& message) {
  report_.warnings.push_back(line > 0 ? "line " + std::to_string(line) + ": " + message : message);
}

void ImportContext::warn(const std::string& message) { report_.warnings.push_back(message); }

void ImportContext::reportTallies() {
  for (const auto& [what, n] : tallies_) warn(std::to_string(n) + " " + what);
  for (const auto& [type, places] : report_.skipped) {
    // Adds up the places where the kind was skipped, so 2 in one and 3 in another give one warning
    // for 5.
    std::size_t total = 0;
    for (const auto& [where, n] : places) total += n;
    const char* why = modellerKind(type)             ? "(their solid modeller data cannot be read; drawn as nothing)"
                      : type == "ACAD_PROXY_ENTITY" ? "(they hold no proxy graphics; drawn as nothing)"
                                                    : "(the host has no entity of that kind)";
    warn(std::to_string(total) + " " + type + " entit" + (total == 1 ? "y" : "ies") + " not imported " + why);
  }
}

HxGeVector3d toVector(const hoxa::dxf::Point3& point) { return {point.x, point.y, point.z}; }
HxGePoint3d toPoint(const hoxa::dxf::Point3& point) { return {point.x, point.y, point.z}; }

HxGePoint3d ocsToWorld(const HxGeVector3d& normal, const hoxa::dxf::Point3& point) {
  HxGePoint3d world = toPoint(point);
  // For an upward Z extrusion, object and world axes agree and the point passes without rounding.
  // A downward one must be transformed, since DXF mirrors its x axis.
  if (normal.x == 0.0 && normal.y == 0.0 && normal.z > 0.0) return world;
  return world.transformBy(HxGeMatrix3d::planeToWorld(normal));
}

bool finite(const hoxa::dxf::Point3& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

HxGeVector3d extrusionOf(const hoxa::dxf::EntityCommon& common) {
  const HxGeVector3d normal = toVector(common.extrusion);
  const double length = normal.length();
  // Tested before the division, which would otherwise spread NaN or magnify noise into a
  // direction.
  if (!std::isfinite(length) || length < 1e-12) return {0.0, 0.0, 1.0};
  return normal / length;
}

double radians(double degrees) { return degrees * (3.14159265358979323846 / 180.0); }

}  // namespace hoxa::import
