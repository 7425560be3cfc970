// How the settings file's text is read back and written.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "zentrix/settings/settings_text.h"

namespace zentrix {
namespace {

// One row: the text to scan, the mode and two switches expected from it, and the lines expected to
// be reported as ignored, counted from 1. The field what labels a failure.
struct Reading {
  const char* what;
  std::string text;
  SettingsMode mode;
  bool cullFaces;
  bool autoAppend;
  std::vector<int> ignored;
};

// Defined ahead of kReadings because that table's initializer copies it, and globals in one file
// are initialized in order of definition.
const std::string kLongLine(1 << 20, 'x');

const Reading kReadings[] = {
    {"the default file", kDefaultSettingsText, SettingsMode::render, false, true, {}},
    {"an empty file", "", SettingsMode::render, false, true, {}},
    {"every key set", "QX3DMODE=2\nQXCULLFACE=1\nQXAUTOAPPEND=0\nZENTRIXMENU=4\n", SettingsMode::wireframe, true,
     false, {}},
    {"any order, no last line break", "QXAUTOAPPEND=0\nQX3DMODE=3", SettingsMode::hiddenLine, false, false, {}},
    {"a mode out of the list", "QX3DMODE=7\n", SettingsMode::hiddenLine, false, true, {}},
    {"a longer key is read from its equals sign", "QX3DMODEX=2\n", SettingsMode::hiddenLine, false, true, {}},
    {"a word is no switch", "QXCULLFACE=yes\nQXAUTOAPPEND=yes\n", SettingsMode::render, false, false, {}},
    {"an empty mode reads as 0", "QX3DMODE=\n", SettingsMode::hiddenLine, false, true, {}},
    {"a switch takes its first character", "QXCULLFACE=10\n", SettingsMode::render, true, true, {}},
    {"lines ended with CR LF", "QX3DMODE=2\r\nQXCULLFACE=1\r\nQXAUTOAPPEND=0\r\n", SettingsMode::wireframe, true,
     false, {}},
    {"the first of two lines counts", "QX3DMODE=2\nQX3DMODE=1\n", SettingsMode::wireframe, false, true, {2}},
    {"garbage between good lines", "QXCULLFACE=1\n\x01\xff garbage\n\n[section]\nQXAUTOAPPEND=0\n",
     SettingsMode::render, true, false, {2, 4}},
    {"keys compare with case", "qx3dmode=2\n", SettingsMode::render, false, true, {1}},
    {"a zero byte is a character", std::string("QX3DMODE=2\0\nQXCULLFACE=1\n", 25), SettingsMode::wireframe, true,
     true, {}},
    {"a line of a megabyte", "QX3DMODE=2\n" + kLongLine + "\nQXCULLFACE=1\n", SettingsMode::wireframe, true, true,
     {2}},
    // Read in pieces of 59 characters, the second piece of this line begins
    // with a key and is taken as that key.
    {"a piece of a long line", std::string(59, ' ') + "QXAUTOAPPEND=0\n", SettingsMode::render, false, false, {}},
    {"a value longer than a piece", "QX3DMODE=" + std::string(60, '2') + "\n", SettingsMode::hiddenLine, false, true,
     {}},
    {"a huge number", "QX3DMODE=99999999999999999999\n", SettingsMode::hiddenLine, false, true, {}},
};

TEST(SettingsText, ReadingRules) {
  for (const Reading& r : kReadings) {
    SettingsScan scan;
    scanSettingsText(r.text, scan);
    EXPECT_EQ(modeFromSetting(scan.value(kModeKey)), r.mode) << r.what;
    // The second argument applies when the key is absent. A key that is present with a word as its
    // value reads as off even where the default is on, as the "yes" row shows for auto append.
    EXPECT_EQ(switchFromSetting(scan.value(kCullFaceKey), false), r.cullFaces) << r.what;
    EXPECT_EQ(switchFromSetting(scan.value(kAutoAppendKey), true), r.autoAppend) << r.what;
    EXPECT_EQ(scan.ignoredLines(), r.ignored) << r.what;

    // The file reader cuts the same pieces.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // The size is passed explicitly so that zero bytes reach the file too.
    std::fwrite(r.text.data(), 1, r.text.size(), file);
    // Moves back to the start; a stream also needs repositioning between writing and reading.
    std::rewind(file);
    SettingsScan fromFile;
    scanSettingsFile(file, fromFile);
    std::fclose(file);
    // The menu key is compared as well, although the table has no expected value for it.
    for (const char* key : {kModeKey, kCullFaceKey, kAutoAppendKey, kMenuKey}) {
      EXPECT_EQ(fromFile.value(key), scan.value(key)) << r.what << " " << key;
    }
    EXPECT_EQ(fromFile.ignoredLines(), scan.ignoredLines()) << r.what;
  }
}

TEST(SettingsText, ValuesAreWhatFollowsTheKeyAndOneCharacter) {
  SettingsScan scan;
  // In the first line the character skipped after the key is the X, which leaves "=2". The second
  // line ends right after its key, giving an empty value rather than none. The CR LF does not
  // become part of "12".
  scanSettingsText("QX3DMODEX=2\nQXCULLFACE\nZENTRIXMENU=12\r\n", scan);
  EXPECT_EQ(scan.value(kModeKey), std::optional<std::string>("=2"));
  EXPECT_EQ(scan.value(kCullFaceKey), std::optional<std::string>(""));
  EXPECT_EQ(scan.value(kMenuKey), std::optional<std::string>("12"));
  EXPECT_FALSE(scan.value(kAutoAppendKey).has_value());
}

TEST(SettingsText, WrittenInKeyOrder) {
  // Ties the writer to the default text: the default values written out must reproduce it exactly.
  EXPECT_EQ(settingsText(SettingsMode::render, false, true, 0), kDefaultSettingsText);
  EXPECT_EQ(settingsText(SettingsMode::wireframe, true, false, 4),
            "QX3DMODE=2\nQXCULLFACE=1\nQXAUTOAPPEND=0\nZENTRIXMENU=4\n");
  EXPECT_EQ(settingsText(SettingsMode::hiddenLine, false, false, 12),
            "QX3DMODE=3\nQXCULLFACE=0\nQXAUTOAPPEND=0\nZENTRIXMENU=12\n");
}

}  // namespace
}  // namespace zentrix
