#pragma once
// The text of the settings file: how it is read back, piece by piece, and how
// the module's settings are written into it.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrix {

inline constexpr const char* kModeKey = "QX3DMODE";
inline constexpr const char* kCullFaceKey = "QXCULLFACE";
inline constexpr const char* kAutoAppendKey = "QXAUTOAPPEND";
inline constexpr const char* kMenuKey = "ZENTRIXMENU";

// The file is read in pieces of at most this many characters, each ending
// after a line break at the latest; a longer line gives several pieces.
inline constexpr std::size_t kSettingsPieceLength = 59;

// The file's lines as one pass over it finds them.
class SettingsScan {
 public:
  // Takes the next piece; a piece ends its line when it ends in a line break.
  void take(std::string_view piece);
  // Ends the pass (a last line without a line break ends here).
  void finish();

  // The value of the first piece that begins with the key (compared over the
  // key's length): what follows the key and one more character, without the
  // line break at its end. Nothing when no piece begins with the key.
  const std::optional<std::string>& value(std::string_view key) const;
  // Numbers (from 1) of the lines that set nothing: neither blank nor giving
  // a key its value (a repeated key gives nothing; the first one counts).
  const std::vector<int>& ignoredLines() const { return ignored_; }

 private:
  void endLine();

  std::optional<std::string> values_[4];
  std::vector<int> ignored_;
  int line_ = 1;
  bool lineUsed_ = false;
  bool lineBlank_ = true;
  bool lineOpen_ = false;
};

// Reads the file's pieces into the scan as the module's reader does.
void scanSettingsFile(std::FILE* file, SettingsScan& scan);
// The same over text held in memory.
void scanSettingsText(std::string_view text, SettingsScan& scan);

// What the value of a key means.
enum class SettingsMode { render, wireframe, hiddenLine };
// Missing or 1: render; 2: wireframe; any other decimal number (a value
// that is none reads as 0): hidden line.
SettingsMode modeFromSetting(const std::optional<std::string>& value);
// A switch is on when its value begins with "1"; a missing one is
// `missingMeans`.
bool switchFromSetting(const std::optional<std::string>& value, bool missingMeans);

// The file's text for these settings, keys in their order.
std::string settingsText(SettingsMode mode, bool cullFaces, bool autoAppend, int menuPosition);
// The content of a file made when there was none.
inline constexpr const char* kDefaultSettingsText = "QX3DMODE=1\nQXCULLFACE=0\nQXAUTOAPPEND=1\nZENTRIXMENU=0\n";

}  // namespace zentrix
