#pragma once
// Keeping the module's record in the drawing up to date around a save: the
// record must exist before the host writes the drawing, and the host's
// incremental saving is switched off until the record has been written.
#include <cstdint>
#include <vector>

#include "hoxa/db_object_id.h"

class HxDbDatabase;

namespace zentrix {

// Finds the record in the current drawing's named-objects dictionary, or
// makes it. Failures print their fixed diagnostic and change nothing else.
void ensureDrawingRecord();

// Run when the host announces a save. With shown entities: makes sure the
// record exists and sets ISAVEPERCENT to 0 until the record is written.
// The host saves the current drawing, which is the one looked at.
void prepareDrawingRecordForSave(HxDbDatabase* database, const char* fileName);

// Called once the record has been written: gives ISAVEPERCENT back the value
// the save preparation took from it, if any.
void restoreSavePercent();

// What the record lists: the entities of the scene list in scene order
// (leaving out gone ones), then the entities of the scene set that have no
// display entity (kinds no display class draws yet, entities outside model
// space) in set order, leaving out erased ones. The user chose all of them,
// so all of them must come back when the drawing is read.
std::vector<HxDbObjectId> recordedEntityIds();

// The ISAVEPERCENT value held while a save is under way; 0 when none.
std::int16_t heldSavePercent();

}  // namespace zentrix
