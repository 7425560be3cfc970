#pragma once
// What the DXF importer keeps while it fills a database: the names of the
// tables it made, the block records by DXF name, the warnings and the kinds
// it had to leave out.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hoxa/db_object_id.h"
#include "hoxa/host/dxf_import.h"
#include "hoxa/geometry.h"
#include "import/dxf_to_database.h"

class HxDbDatabase;

namespace hoxa::import {

class ImportContext {
 public:
  ImportContext(HxDbDatabase& database, ImportReport& report) : database_(database), report_(report) {}

  HxDbDatabase& database() { return database_; }

  // The layer of that name; a layer the drawing uses without defining it is
  // made (once, with a warning). Layer "0" when the name cannot be used.
  HxDbObjectId layerId(const std::string& name, std::size_t line);
  void rememberLayer(const std::string& name, HxDbObjectId id);
  // The text style of that name, or null (the drawing's standard style).
  HxDbObjectId textStyleId(const std::string& name) const;
  void rememberTextStyle(const std::string& name, HxDbObjectId id, double fixedHeight);
  // The style's fixed height, 0 when texts give their own.
  double textStyleHeight(const std::string& name) const;
  // A block record by the name the DXF file gives it.
  HxDbObjectId blockId(const std::string& name) const;
  void rememberBlock(const std::string& name, HxDbObjectId id);

  // Arrowhead size and text height of dimension-like kinds, from the
  // drawing's dimension variables (DIMASZ and DIMTXT times DIMSCALE).
  void setDimensionSizes(double arrowSize, double textHeight) {
    arrowSize_ = arrowSize;
    textHeight_ = textHeight;
  }
  double arrowSize() const { return arrowSize_; }
  double dimensionTextHeight() const { return textHeight_; }

  void warn(std::size_t line, const std::string& message);
  void warn(const std::string& message);
  void skip(const std::string& type, const char* where) { ++report_.skipped[type][where]; }
  // Warnings that stand for many entities, given once at the end.
  void count(const std::string& what) { ++tallies_[what]; }
  void reportTallies();

 private:
  static std::string key(std::string_view name);
  HxDbDatabase& database_;
  ImportReport& report_;
  std::map<std::string, HxDbObjectId> layers_;
  std::map<std::string, HxDbObjectId> styles_;
  std::map<std::string, double> styleHeights_;
  std::map<std::string, HxDbObjectId> blocks_;
  std::map<std::string, std::size_t> tallies_;
  double arrowSize_ = 0.18;
  double textHeight_ = 0.18;
};

// DXF points in object coordinates of an extrusion, to world coordinates.
HxGeVector3d toVector(const hoxa::dxf::Point3& point);
HxGePoint3d toPoint(const hoxa::dxf::Point3& point);
HxGePoint3d ocsToWorld(const HxGeVector3d& normal, const hoxa::dxf::Point3& point);
// The extrusion of an entity, unit length; world Z for a zero or broken one.
HxGeVector3d extrusionOf(const hoxa::dxf::EntityCommon& common);
double radians(double degrees);
bool finite(const hoxa::dxf::Point3& point);

}  // namespace hoxa::import
