// LAYER: new layers, colour, on and off, freeze and thaw.
#include <cstring>
#include <string>

#include "cmd/answer_parsing.h"
#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/db_layer_table.h"

namespace {

// An empty answer and a cancelled prompt both give false, and layerCommand ends with RTCAN on
// either. The result buffer needs room for HDS_MAX_STRING + 1 characters.
bool askText(const char* prompt, char* result) { return hds_getstring(0, prompt, result) == RTNORM && result[0] != '\0'; }

// Opens the named layer for write, runs the change, closes it.
template <typename Change>
bool changeLayer(HxDbDatabase* db, const char* name, Change change) {
  HxDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, HxDb::kForRead) != Hoxa::eOk) return false;
  // The table is only read to find the record, so it is open for read and closed again before the
  // change runs; the record alone stays open for write.
  HxDbLayerTableRecord* layer = nullptr;
  const bool found = table->getAt(name, layer, HxDb::kForWrite) == Hoxa::eOk;
  table->close();
  if (!found) {
    hxcmdPrint(std::string("\nLayer \"") + name + "\" not found.");
    return false;
  }
  const bool done = change(*layer) == Hoxa::eOk;
  layer->close();
  return done;
}

bool newLayer(HxDbDatabase* db, const char* name) {
  HxDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, HxDb::kForWrite) != Hoxa::eOk) return false;
  if (table->has(name)) {
    table->close();
    hxcmdPrint(std::string("\nLayer \"") + name + "\" already exists.");
    return false;
  }
  // Until add() succeeds the record belongs to this function, so a failure deletes it, while
  // success only closes it. The chain stops at the first failure, so a record whose name was
  // refused never reaches the table.
  auto* layer = new HxDbLayerTableRecord();
  bool added = layer->setName(name) == Hoxa::eOk && layer->setColor(HxCmColor(7)) == Hoxa::eOk &&
               table->add(layer) == Hoxa::eOk;
  if (added) {
    layer->close();
  } else {
    delete layer;
    hxcmdPrint(std::string("\nInvalid layer name \"") + name + "\".");
  }
  table->close();
  return added;
}

int layerCommand() {
  HxDbDatabase* db = hxdbCurDwg();
  if (db == nullptr) return RTERROR;
  for (;;) {
    hds_initget(0, "New Color ON OFF Freeze Thaw");
    char option[HDS_MAX_STRING + 1];
    const int status = hds_getkword("\nEnter an option [New/Color/ON/OFF/Freeze/Thaw]: ", option);
    if (status == RTCAN) return RTCAN;
    // Enter without a keyword lands here and ends the command normally; it is the ordinary way out
    // of the loop.
    if (status != RTNORM) return RTNORM;
    char name[HDS_MAX_STRING + 1];
    if (std::strcmp(option, "Color") == 0) {
      char color[HDS_MAX_STRING + 1];
      int index = 0;
      if (hds_getstring(0, "\nEnter color number (1-255): ", color) != RTNORM) return RTCAN;
      // Text that is no integer, 0 and 256 are all turned down and the options asked again. The
      // range also makes the cast to int16_t below lossless.
      if (!hxcmd::parseInteger(color, index) || index < 1 || index > 255) {
        hxcmdPrint("\nA layer colour is a number from 1 to 255.");
        continue;
      }
      if (!askText("\nEnter name of layer for color: ", name)) return RTCAN;
      changeLayer(db, name, [&](HxDbLayerTableRecord& l) { return l.setColor(HxCmColor(static_cast<int16_t>(index))); });
      continue;
    }
    if (!askText("\nEnter name of layer: ", name)) return RTCAN;
    if (std::strcmp(option, "New") == 0) {
      newLayer(db, name);
    } else if (std::strcmp(option, "ON") == 0 || std::strcmp(option, "OFF") == 0) {
      // ON and OFF share one setter: OFF passes true and ON passes false.
      const bool off = std::strcmp(option, "OFF") == 0;
      changeLayer(db, name, [&](HxDbLayerTableRecord& l) { return l.setIsOff(off); });
    } else {
      // The other keywords have been dealt with above, so this is Freeze or Thaw, and Thaw passes
      // false.
      const bool freeze = std::strcmp(option, "Freeze") == 0;
      changeLayer(db, name, [&](HxDbLayerTableRecord& l) { return l.setIsFrozen(freeze); });
    }
  }
}

const HxHostCommand kLayerCommands[] = {{"LAYER", layerCommand, HX_HOST_CMD_TRANSPARENT}};
const HxHostCommandRegistrar kRegisterLayerCommands(kLayerCommands, 1);

}  // namespace
