#pragma once
// The settings file "zentrix.ini" in the host's configuration folder: the
// display mode, back-face culling, automatic adding and where the module's
// menu stands, kept from one start of the host to the next.
#include <string>

namespace zentrix {

inline constexpr const char* kSettingsFileName = "zentrix.ini";

// The file's path in the configuration folder; false when the host cannot
// name that folder.
bool settingsFilePath(std::string* path);

// The value of one key (see SettingsScan::value); 0 when the file or the key
// is missing. A file that cannot be located or opened is reported.
int readSetting(const char* key, std::string* value);

// Applies the file to the module: the display mode, automatic adding and
// back-face culling (in the rendering context once there is one). A missing
// file is made with the defaults; what the file holds that sets nothing is
// reported once.
void applySettings();
// Writes the module's present settings to the file, replacing it whole.
void writeSettings();

// Forgets the culling choice and the reports given, as before the first read.
void resetSettingsState();

}  // namespace zentrix
