/*
 * Runs the host's hide command with five system variables quietened and the drawing's silhouette
 * setting at 1, then puts the earlier values back where it can. The saved values sit in one
 * file-level table that quietHostVariables fills and restoreHostVariables reads, so a second
 * quietening before the restore would save the quiet values over the user's own.
 */
#include "zentrix/host/hidden_lines.h"

#include <cstdint>
#include <optional>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

struct QuietVariable {
  const char* name;
  std::int16_t quietValue;
  std::int16_t saved;
  bool wasRead;
};

// In the order they are set; they are restored in another order.
QuietVariable quietVariables[] = {
    {"cmdecho", 0, 0, false}, {"expert", 1, 0, false},   {"osmode", 0, 0, false},
    {"ucsfollow", 0, 0, false}, {"menuctl", 0, 0, false},
};
// Indices into quietVariables, giving cmdecho, osmode, expert, ucsfollow, menuctl; a new table
// entry needs its index here to be restored.
constexpr int kRestoreOrder[] = {0, 2, 1, 3, 4};

}  // namespace

void quietHostVariables() {
  for (QuietVariable& variable : quietVariables) {
    const std::optional<int> value = readIntegerVariable(variable.name);
    variable.wasRead = value.has_value();
    variable.saved = static_cast<std::int16_t>(value.value_or(0));
    writeIntegerVariable(variable.name, variable.quietValue);
  }
}

void restoreHostVariables() {
  // A variable the host could not read is left as the quietening set it.
  for (const int index : kRestoreOrder) {
    const QuietVariable& variable = quietVariables[index];
    if (variable.wasRead) writeIntegerVariable(variable.name, variable.saved);
  }
}

void regenerateHiddenLines() {
  hds_printf("\n");
  quietHostVariables();
  HxDbDatabase* drawing = hxdbCurDwg();
  const std::int16_t silhouettes = drawing != nullptr ? drawing->dispSilh() : 0;
  if (drawing != nullptr) drawing->setDispSilh(1);
  hds_command(RTSTR, "_hide", 0);
  viewState().activateOverlay(1);
  // The current drawing is fetched again after the command, and the old setting goes back only
  // when it is still the same drawing.
  if (HxDbDatabase* after = hxdbCurDwg(); after != nullptr && after == drawing) after->setDispSilh(silhouettes);
  restoreHostVariables();
}

}  // namespace zentrix
