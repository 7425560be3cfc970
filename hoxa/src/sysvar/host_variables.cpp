// The host's own system variables: what modules read and set, with the
// defaults, ranges and read-only flags of the host.
#include "sysvar/host_variables.h"

namespace hoxa::sysvar {

namespace {

HxSysVarDefinition int16Var(const char* name, int16_t value, double minimum, double maximum,
                            HxSysVarScope scope = HxSysVarScope::kSession) {
  HxSysVarDefinition d;
  d.name = name;
  d.type = HxSysVarType::kInt16;
  d.scope = scope;
  d.hasRange = true;
  d.minimum = minimum;
  d.maximum = maximum;
  d.defaultInt16 = value;
  return d;
}

HxSysVarDefinition readOnlyInt16(const char* name, int16_t value) {
  HxSysVarDefinition d;
  d.name = name;
  d.type = HxSysVarType::kInt16;
  d.readOnly = true;
  d.defaultInt16 = value;
  return d;
}

HxSysVarDefinition pointVar(const char* name, HxSysVarType type, double x, double y, double z,
                            HxSysVarScope scope = HxSysVarScope::kSession) {
  HxSysVarDefinition d;
  d.name = name;
  d.type = type;
  d.scope = scope;
  d.readOnly = true;
  d.defaultPoint[0] = x;
  d.defaultPoint[1] = y;
  d.defaultPoint[2] = z;
  return d;
}

HxSysVarDefinition realVar(const char* name, double value, bool readOnly, bool hasRange = false,
                           double minimum = 0.0, double maximum = 0.0,
                           HxSysVarScope scope = HxSysVarScope::kSession) {
  HxSysVarDefinition d;
  d.name = name;
  d.type = HxSysVarType::kReal;
  d.scope = scope;
  d.readOnly = readOnly;
  d.hasRange = hasRange;
  d.minimum = minimum;
  d.maximum = maximum;
  d.defaultReal = value;
  return d;
}

}  // namespace

std::vector<HxSysVarDefinition> hostVariables() {
  const auto db = HxSysVarScope::kDatabase;
  return {
      // Viewports and views. The view code binds live getters to these.
      int16Var("CVPORT", 2, 1, 32767),
      readOnlyInt16("VIEWMODE", 0),
      pointVar("VIEWCTR", HxSysVarType::kPoint3d, 6.0, 4.5, 0.0),
      pointVar("VIEWDIR", HxSysVarType::kPoint3d, 0.0, 0.0, 1.0),
      realVar("VIEWSIZE", 9.0, true),
      realVar("VIEWTWIST", 0.0, true),
      pointVar("SCREENSIZE", HxSysVarType::kPoint2d, 1024.0, 768.0, 0.0),
      readOnlyInt16("SCREENMODE", 1),
      readOnlyInt16("SCREENBOXES", 0),
      pointVar("UCSORG", HxSysVarType::kPoint3d, 0.0, 0.0, 0.0),
      pointVar("UCSXDIR", HxSysVarType::kPoint3d, 1.0, 0.0, 0.0),
      pointVar("UCSYDIR", HxSysVarType::kPoint3d, 0.0, 1.0, 0.0),
      int16Var("UCSICON", 1, 0, 3),
      int16Var("UCSFOLLOW", 0, 0, 1, db),
      // Empty drawings report inverted extents.
      pointVar("EXTMIN", HxSysVarType::kPoint3d, 1e20, 1e20, 1e20, db),
      pointVar("EXTMAX", HxSysVarType::kPoint3d, -1e20, -1e20, -1e20, db),
      int16Var("TILEMODE", 1, 0, 1, db),
      // The command line.
      readOnlyInt16("CMDACTIVE", 0),
      int16Var("CMDDIA", 1, 0, 1),
      int16Var("CMDECHO", 1, 0, 1),
      int16Var("EXPERT", 0, 0, 5),
      int16Var("OSMODE", 0, 0, 16383),
      int16Var("MENUCTL", 1, 0, 1),
      int16Var("ISAVEPERCENT", 50, 0, 100),
      // Kept in the drawing.
      int16Var("DISPSILH", 0, 0, 1, db),
      realVar("FACETRES", 0.5, false, true, 0.01, 10.0, db),
      int16Var("ISOLINES", 4, 0, 2047, db),
      int16Var("FILLMODE", 1, 0, 1, db),
      // Linetypes: the drawing's factor on every dash, the one new entities
      // take, and whether paper space scales dashes of viewports.
      realVar("LTSCALE", 1.0, false, true, 1e-9, 1e9, db),
      realVar("CELTSCALE", 1.0, false, true, 1e-9, 1e9, db),
      int16Var("PSLTSCALE", 1, 0, 1, db),
  };
}

}  // namespace hoxa::sysvar
