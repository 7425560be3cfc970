// Private profile files: reading keys with defaults into bounded buffers, and
// rewriting files without ever leaving a half-written one.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/profile.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named after the process and the test, so that runs side by
// side do not touch each other's files. The path member names settings.ini inside it, but the file
// exists only once a test writes it.
class ProfileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("pf_profile_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, since the tests depend on
    // which files exist.
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "settings.ini").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  // Binary mode keeps carriage returns and line feeds exactly as given. The stream closes at the
  // end of the method, so the content is on file before the profile functions open it.
  void writeFile(const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
  }
  std::string readFile() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Reads one key through the function under test. The '#' filling ensures that a zero found in
  // the buffer was written by the call, and the returned count must equal the length of the text
  // without its terminator.
  std::string get(const char* section, const char* key, const char* fallback = "DEFAULT") {
    char buffer[128];
    std::memset(buffer, '#', sizeof buffer);
    const DWORD copied = GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, path.c_str());
    EXPECT_EQ(copied, std::strlen(buffer));
    return buffer;
  }

  fs::path folder;
  std::string path;
};

// Each row is a whole file and one lookup. Blanks around sections, keys and values are dropped
// while inner ones stay, names match in any case, and a value starts after the first '='. Of two
// equal keys the first wins, yet a search goes on into a later section of the same name: with k
// only in the second [A], the result is 2. A line without '=' defines no key.
TEST_F(ProfileFiles, ReadingKeys) {
  struct Case {
    const char* content;
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"[A]\nk=v\n", "A", "k", "v"},
      {"[A]\n  k  =   v w  \n", "A", "k", "v w"},
      {"[A]\n\tk\t=\tv\t\n", "A", "k", "v"},
      {"[Drawing Window]\nBackground=1 2 3\n", "drawing window", "BACKGROUND", "1 2 3"},
      {"  [ A ]  \nk=v\n", "A", "k", "v"},
      {"[A]\r\nk=v\r\n", "A", "k", "v"},
      {"[A]\nk=v", "A", "k", "v"},
      {"[A]\n;k=comment\n  ; k=indented comment\nk=v\n", "A", "k", "v"},
      {"[A]\nk=\n", "A", "k", ""},
      {"[A]\nk=a=b\n", "A", "k", "a=b"},
      {"[A]\nk=1\nk=2\n", "A", "k", "1"},
      {"[A]\nj=1\n[B]\nk=x\n[A]\nk=2\n", "A", "k", "2"},
      {"[B]\nk=x\n[A]\nj=y\n", "A", "k", "DEFAULT"},
      {"k=v\n[A]\n", "A", "k", "DEFAULT"},
      {"[A]\nk\n", "A", "k", "DEFAULT"},
      {"[A]\nkey=v\n", "A", "ke", "DEFAULT"},
      {"[A]\nk=v\n", "Missing", "k", "DEFAULT"},
      {"", "A", "k", "DEFAULT"},
      {"\x01\xff[\n]]]==\r\r\n[A]\nk=v\n", "A", "k", "v"},
  };
  for (const Case& c : cases) {
    writeFile(c.content);
    EXPECT_EQ(get(c.section, c.key), c.expected) << "content: " << c.content;
  }
}

TEST_F(ProfileFiles, ValuesAndDefaultsAreCutToTheBuffer) {
  writeFile("[A]\nk=abcdef\n");
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // The size counts the terminator: 4 leaves room for "abc". The byte at index 4 lies just beyond
  // the stated size and must keep its '#'.
  EXPECT_EQ(GetPrivateProfileString("A", "k", "", buffer, 4, path.c_str()), 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(buffer[4], '#');
  EXPECT_EQ(GetPrivateProfileString("A", "none", "xyzzy", buffer, 3, path.c_str()), 2u);
  EXPECT_STREQ(buffer, "xy");
  // One byte has room for the terminator alone, while a size of 0 in the later call must leave the
  // buffer wholly untouched.
  EXPECT_EQ(GetPrivateProfileString("A", "k", "", buffer, 1, path.c_str()), 0u);
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "keep");
  EXPECT_EQ(GetPrivateProfileString("A", "k", "", buffer, 0, path.c_str()), 0u);
  EXPECT_STREQ(buffer, "keep");
}

TEST_F(ProfileFiles, UnreadableFilesGiveTheDefault) {
  char buffer[32];
  const std::string missing = (folder / "missing.ini").string();
  EXPECT_EQ(GetPrivateProfileString("A", "k", "NULL", buffer, sizeof buffer, missing.c_str()), 4u);
  EXPECT_STREQ(buffer, "NULL");
  EXPECT_EQ(GetPrivateProfileString("A", "k", "NULL", buffer, sizeof buffer, folder.c_str()), 4u)
      << "a folder is no file";
  // A null default counts as empty text, so the buffer is still terminated and the count is 0.
  EXPECT_EQ(GetPrivateProfileString("A", "k", nullptr, buffer, sizeof buffer, missing.c_str()), 0u);
  EXPECT_STREQ(buffer, "");
  // A null section or a null path yields the default as well, here one character long.
  EXPECT_EQ(GetPrivateProfileString(nullptr, "k", "d", buffer, sizeof buffer, missing.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileString("A", "k", "d", buffer, sizeof buffer, nullptr), 1u);
}

// Each row gives the file before, the call and the exact bytes after. A replaced line stays in
// place but takes the caller's spelling of the key, and new lines follow the line ending the file
// uses. A new key goes after the section's last entry, ahead of the blank line. A null value
// removes the key from both sections named A, a null key removes the whole section, and removing
// what is not there succeeds without a change.
TEST_F(ProfileFiles, WritingKeys) {
  struct Case {
    std::optional<std::string> before;  // none: no file yet
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  };
  const Case cases[] = {
      {std::nullopt, "A", "k", "v", "[A]\nk=v\n"},
      {"; settings\r\n[A]\r\nk = old\r\nj=1\r\n[B]\r\nk=b\r\n", "a", "K", "new",
       "; settings\r\n[A]\r\nK=new\r\nj=1\r\n[B]\r\nk=b\r\n"},
      {"[A]\nj=1\n\n[B]\nx=1\n", "A", "k", "v", "[A]\nj=1\nk=v\n\n[B]\nx=1\n"},
      {"[A]\nj=1", "B", "k", "v", "[A]\nj=1\n[B]\nk=v\n"},
      {"[A]\r\nj=1\r\n", "B", "k", "v", "[A]\r\nj=1\r\n[B]\r\nk=v\r\n"},
      {"[A]\nk=1\nj=2\n[A]\nk=3\n", "A", "k", nullptr, "[A]\nj=2\n[A]\n"},
      {"[A]\nk=1\n[B]\nk=2\n[C]\n", "B", nullptr, nullptr, "[A]\nk=1\n[C]\n"},
      {"[A]\nk=1\n", "Z", "k", nullptr, "[A]\nk=1\n"},
  };
  for (const Case& c : cases) {
    // Removes the previous row's result, so that a row without a starting content really begins
    // with no file.
    fs::remove(path);
    if (c.before) writeFile(*c.before);
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path.c_str()))
        << "before: " << c.before.value_or("(none)");
    EXPECT_EQ(readFile(), c.after) << "before: " << c.before.value_or("(none)");
  }
  fs::remove(path);
  // Outer blanks of a value do not survive the round trip, because reading trims them.
  ASSERT_TRUE(WritePrivateProfileString("Display/Driver", "MenuName", "  spaced out ", path.c_str()));
  EXPECT_EQ(get("Display/Driver", "MenuName"), "spaced out");
}

TEST_F(ProfileFiles, WritingOneKeyLeavesEveryOtherKeyAsItReads) {
  // Files whose last line ends in bare carriage returns, as a damaged or
  // hand-edited file may.
  const char* contents[] = {
      "[A\nk=\r\r", "[A]\nk=v\r", "[A]\nk=\r", "[A]\nj=1\r\r\r", "[A]\r\nk=1\r\n[B]\r\nk=\r\r",
      "[A]\nk=1\n[B\r\r", "[A]\nk=a\rb\r",
  };
  // The key "added" is not among the probes, so none of their values may change, whichever section
  // is written.
  const char* probes[][2] = {{"A", "k"}, {"A", "j"}, {"B", "k"}, {"B", "j"}};
  for (const char* content : contents) {
    for (const char* section : {"A", "B", "C"}) {
      // Restores the content for each section, since the write in the previous round changed it.
      // Section C occurs in none of the contents, so writing to it has to add a section.
      writeFile(content);
      // The values are compared as the reader sees them, not as bytes: text added after a line
      // ending in bare carriage returns must not alter how that line reads.
      std::string before[std::size(probes)];
      for (std::size_t i = 0; i < std::size(probes); ++i) before[i] = get(probes[i][0], probes[i][1]);
      ASSERT_TRUE(WritePrivateProfileString(section, "added", "1", path.c_str()));
      for (std::size_t i = 0; i < std::size(probes); ++i) {
        EXPECT_EQ(get(probes[i][0], probes[i][1]), before[i])
            << "file " << ::testing::PrintToString(std::string(content)) << ", key " << probes[i][0] << "/"
            << probes[i][1] << ", written into " << section;
      }
      EXPECT_EQ(get(section, "added"), "1") << ::testing::PrintToString(std::string(content));
    }
  }
}

TEST_F(ProfileFiles, RefusedWritesLeaveTheFileAsItWas) {
  const std::string original = "[A]\nk=1\n";
  writeFile(original);
  // Written out, this would be the line "k=x=v", which reads back as key k with value "x=v". The
  // next calls try a line break in a value, a bracket in a section name, a blank key and a null
  // section.
  EXPECT_FALSE(WritePrivateProfileString("A", "k=x", "v", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "two\nlines", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("A]", "k", "v", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("A", " ", "v", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", path.c_str()));
  EXPECT_EQ(readFile(), original);
  // Here the target cannot be written: its folder does not exist, or the path is itself a folder.
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", (folder / "no" / "such.ini").c_str()));
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", folder.c_str()));
  // Nothing but the file itself is left in its folder.
  int entries = 0;
  // Looks for extra files as well, since a failed write could leave a temporary one behind.
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename(), "settings.ini");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

}  // namespace
