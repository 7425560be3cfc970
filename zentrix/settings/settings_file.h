#pragma once
// The settings file "zentrix.ini" in the host's configuration folder: the
// display mode, back-face culling and automatic adding, kept from one start
// of the host to the next.
namespace zentrix {

inline constexpr const char* kSettingsFileName = "zentrix.ini";

// Applies the file to the module (created with defaults when missing).
void applySettings();
// Writes the module's present settings to the file.
void writeSettings();

}  // namespace zentrix
