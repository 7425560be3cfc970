// INSERT: a block of the drawing, or a drawing file made into one, placed
// as a block reference in the current space.
#include <cmath>

#include "filecmds/file_prompts.h"
#include "hoxa/commandline.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/sysvar.h"

namespace hoxa::filecmds {

namespace {

HxDbObjectId blockNamed(HxDbDatabase* drawing, const std::string& name) {
  HxDbBlockTable* table = nullptr;
  HxDbObjectId id;
  if (drawing->getBlockTable(table, HxDb::kForRead) != Hoxa::eOk) return id;
  // A failed lookup is turned into a null identifier, which is what the callers test for.
  if (table->getAt(name.c_str(), id) != Hoxa::eOk) id = HxDbObjectId::kNull;
  table->close();
  return id;
}

// A block of that name, or one made from the drawing file the name leads to.
int findOrDefineBlock(HxDbDatabase* drawing, const std::string& typed, HxDbObjectId& block) {
  // The drawing's own blocks come first, so a file is looked for only when no block has the typed
  // name.
  block = blockNamed(drawing, typed);
  if (!block.isNull()) return RTNORM;
  const std::string path = findDrawingFile(typed);
  if (path.empty()) {
    hds_printf("\n** No block or drawing file named \"%s\" **", typed.c_str());
    return RTERROR;
  }
  const std::string name = baseName(path);
  // The file's base name is looked up as well: typing /a/door.dxf reuses an existing block "door"
  // without reading the file. The import refuses a name that is already taken, so this test has to
  // come before it.
  block = blockNamed(drawing, name);
  if (!block.isNull()) return RTNORM;
  HxDrawingReadReport report;
  std::string error;
  if (!hxfileDefineBlockFromDrawing(drawing, path.c_str(), name.c_str(), &block, &report, &error)) {
    hds_printf("\n** Cannot insert the drawing: %s **", error.c_str());
    return RTERROR;
  }
  if (!report.warnings.empty()) hds_printf("\n%zu warning(s) reading %s", report.warnings.size(), path.c_str());
  return RTNORM;
}

// Asks again until the factor is finite and not 0. Enter returns the fallback unchecked, which
// holds because callers pass 1.0 or an X factor that has already been through here.
int askScale(const char* prompt, double fallback, double& value) {
  for (;;) {
    const int status = hds_getreal(prompt, &value);
    if (status == RTNONE) {
      value = fallback;
      return RTNORM;
    }
    if (status != RTNORM) return status;
    if (value != 0.0 && std::isfinite(value)) return RTNORM;
    hds_printf("\nThe scale factor cannot be 0.");
  }
}

// Model space, unless a layout's paper space is current.
HxDbObjectId currentSpace(HxDbDatabase* drawing) {
  // These starting values select model space if the registry leaves them untouched.
  int16_t tilemode = 1;
  int16_t viewport = 2;
  HxSysVarRegistry::instance().getInt16("TILEMODE", tilemode);
  HxSysVarRegistry::instance().getInt16("CVPORT", viewport);
  return tilemode == 0 && viewport == 1 ? drawing->paperSpaceId() : drawing->modelSpaceId();
}

int insertCommand() {
  HxDbDatabase* drawing = hxdbCurDwg();
  if (drawing == nullptr) return RTERROR;
  std::string typed;
  if (askFileName("\nBlock name or drawing file: ", "", typed) != RTNORM) return RTCAN;
  HxDbObjectId block;
  const int found = findOrDefineBlock(drawing, typed, block);
  if (found != RTNORM) return found;

  hds_point point = {0.0, 0.0, 0.0};
  hds_initget(HDS_RSG_NONULL, nullptr);
  int status = hds_getpoint(nullptr, "\nInsertion point: ", point);
  // A cancel is passed on as such; any other outcome without a point ends the command as an error.
  if (status != RTNORM) return status == RTCAN ? RTCAN : RTERROR;
  double xScale = 1.0;
  double yScale = 1.0;
  double rotation = 0.0;
  if ((status = askScale("\nX scale factor <1>: ", 1.0, xScale)) != RTNORM) return status;
  if ((status = askScale("\nY scale factor <use X scale factor>: ", xScale, yScale)) != RTNORM) return status;
  status = hds_getreal("\nRotation angle <0>: ", &rotation);
  if (status == RTNONE) rotation = 0.0;
  else if (status != RTNORM) return status;

  HxDbBlockTableRecord* space = nullptr;
  // The space is opened for write only after the last question, so a cancelled prompt has nothing
  // to close.
  if (hxdbOpenObject(space, currentSpace(drawing), HxDb::kForWrite) != Hoxa::eOk) return RTERROR;
  auto* reference = new HxDbBlockReference(HxGePoint3d(point[0], point[1], point[2]), block);
  // Z takes the X factor, as only X and Y are asked for. The angle is typed in degrees and stored
  // in radians, so 90 becomes about 1.5708. Appending comes last in the chain, so a reference that
  // fails an earlier step never reaches the space and can be deleted below.
  bool ok = reference != nullptr && reference->setScaleFactors(HxGeVector3d(xScale, yScale, xScale)) == Hoxa::eOk &&
            reference->setRotation(rotation * (3.14159265358979323846 / 180.0)) == Hoxa::eOk &&
            space->appendHxDbEntity(reference) == Hoxa::eOk;
  if (ok) {
    reference->close();
  } else {
    delete reference;
  }
  space->close();
  return ok ? RTNORM : RTERROR;
}

const HxHostCommand kInsertCommands[] = {{"INSERT", insertCommand, HX_HOST_CMD_MODAL}};
// The 1 is the number of entries in the array and has to grow with it.
const HxHostCommandRegistrar kRegisterInsert(kInsertCommands, 1);

}  // namespace

}  // namespace hoxa::filecmds
