#pragma once
// The preferences dialog: back-face culling and automatic adding, with the
// module's version and, on the module's own board, the driver's vendor.
namespace zentrix {

// Runs the dialog modally over the host window. OK applies both switches,
// Cancel (or Escape) leaves them; the file keeps them from the next QUIT or
// END on.
void runPreferencesDialog();

// What OK in the dialog and the answers at the command line do: both
// switches set, and a picture on show drawn again when culling changed.
void applyPreferences(bool discardBackFaces, bool autoAppend);

}  // namespace zentrix
