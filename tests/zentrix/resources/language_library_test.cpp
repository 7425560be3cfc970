/*
 * Checks that texts, dialogs and cursors come from a language library when one can be loaded, and
 * from the module itself when not. Loading and releasing switch one shared resource instance,
 * through which the later lookups go, so each test ends by releasing the library and resetting
 * that instance. The last test bypasses the switch: it opens the example library directly and
 * compares its table entry by entry with the module's.
 */
#include "zentrix/resources/language_library.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hoxa/memory.h"
#include "platform/cursor.h"
#include "platform/library.h"
#include "tests/support/test_paths.h"
#include "tests/zentrix/resources/resource_checks.h"
#include "zentrix/resources/module_resources.h"
#include "zentrix/resources/text_loader.h"

namespace zentrix {
namespace {

// The command local names, which must differ from the module's so that the
// language in use can be told apart.
constexpr UINT kLocalNameIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 24};
// Names of entries in the host's configuration files; they are not translated.
constexpr UINT kConfigurationNameIds[] = {44, 45, 46, 47};

std::string localName(UINT id) {
  // The caller owns the returned name and has to give it back with hoxa_free, so it is copied into
  // a string first. A missing name becomes "(null)", which makes a failed comparison readable
  // instead of crashing.
  char* name = loadLocalName(id);
  std::string text = name != nullptr ? name : "(null)";
  hoxa_free(name);
  return text;
}

// The printf conversions of a text, in order: what a translation must keep.
std::vector<std::string> conversions(const std::string& text) {
  std::vector<std::string> found;
  for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
    // The end is the first conversion letter after the percent sign, so flags, widths and length
    // modifiers stay in the piece: "%d of %5.2f" gives "%d" and "%5.2f". A percent sign also
    // counts as an end, which makes "%%" one piece. If no end is found, the rest of the text is
    // kept, so a broken format still shows up as a difference.
    const std::size_t end = text.find_first_of("diouxXeEfFgGaAcsp%", at + 1);
    found.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at + 1));
    if (end == std::string::npos) {
      break;
    }
    // Continues from the end character, and the loop then searches one past it. The second sign of
    // "%%" is thus not taken for the start of another conversion.
    at = end;
  }
  return found;
}

class LanguageLibrary : public testing::Test {
 protected:
  static void SetUpTestSuite() { pfAddLibraryFolder(ZX_LANG_DIR); }
  void TearDown() override {
    releaseLanguageLibrary();
    setResourceInstance(nullptr);
  }

  static const ResourceTable& languageTable(HMODULE library) {
    auto function = reinterpret_cast<ResourceTableFunction>(GetProcAddress(library, PF_RESOURCE_TABLE_SYMBOL));
    EXPECT_NE(function, nullptr);
    // Static because the function returns a reference: when the library lacks the symbol, the
    // caller gets this empty table instead of a call through a null pointer.
    static const ResourceTable empty{};
    return function != nullptr ? *function() : empty;
  }
};

TEST_F(LanguageLibrary, WhenPresentItsTextsAreUsed) {
  loadLanguageLibrary();
  ASSERT_TRUE(languageLibraryLoaded());
  EXPECT_NE(resourceInstance(), moduleInstance());
  EXPECT_EQ(localName(1), "ZxNeuZeichnen");
  EXPECT_EQ(localName(13), "ZxAuswahl");
  EXPECT_STREQ(loadText(48), "\nBefehl: ");

  const DialogTemplate* preferences = FindDialogTemplate(resourceInstance(), 104);
  ASSERT_NE(preferences, nullptr);
  EXPECT_STREQ(preferences->caption, "3D-Grafik Einstellungen");
  const HCURSOR rotate = LoadCursor(resourceInstance(), 110);
  ASSERT_NE(rotate, nullptr);
  EXPECT_EQ(CursorResourceId(rotate), 110u);

  // Releasing must put the module's own instance back, and the same numbers looked up again then
  // give the English texts.
  releaseLanguageLibrary();
  EXPECT_FALSE(languageLibraryLoaded());
  EXPECT_EQ(resourceInstance(), moduleInstance());
  EXPECT_EQ(localName(1), "ZxRedraw");
  EXPECT_STREQ(FindDialogTemplate(resourceInstance(), 104)->caption, "3D Graphics Preferences");
}

TEST_F(LanguageLibrary, WhenAbsentTheModuleServesItself) {
  loadLanguageLibrary("zxlang_not_installed.dll");
  EXPECT_FALSE(languageLibraryLoaded());
  EXPECT_EQ(resourceInstance(), moduleInstance());
  for (const UINT id : kLocalNameIds) {
    SCOPED_TRACE(id);
    EXPECT_EQ(localName(id), test::findString(moduleResourceTable(), id)->text);
  }
  EXPECT_STREQ(loadText(29), "\n** Command not allowed in Paper space **\n");
  ASSERT_NE(FindDialogTemplate(resourceInstance(), 168), nullptr);
  const HCURSOR pan = LoadCursor(resourceInstance(), 107);
  ASSERT_NE(pan, nullptr);
  EXPECT_EQ(CursorResourceId(pan), 107u);
}

TEST_F(LanguageLibrary, LoadingAgainReleasesTheEarlierLibraryFirst) {
  loadLanguageLibrary();
  ASSERT_TRUE(languageLibraryLoaded());
  // The second load fails, yet the first library must not stay in use: the texts fall back to the
  // module's own and not to the language loaded before.
  loadLanguageLibrary("zxlang_not_installed.dll");
  EXPECT_FALSE(languageLibraryLoaded());
  EXPECT_EQ(localName(2), "ZxRotate");
}

// The example library must be a complete translation: every number the
// module has, formats that print the same arguments, the same dialogs and
// controls, and usable cursors.
TEST_F(LanguageLibrary, ExampleLibraryTranslatesTheWholeTable) {
  // Loaded by its full path and not through the module's loader, so the language in use does not
  // change and this test has to free the library itself.
  const HMODULE library = LoadLibrary(ZX_LANG_DIR "/zxlang.so");
  ASSERT_NE(library, nullptr);
  const ResourceTable& language = languageTable(library);
  const ResourceTable& module = moduleResourceTable();

  // Equal counts together with a lookup of each module number catch both a text left out and an
  // extra one. This has to be an ASSERT on the count before the entries are compared.
  ASSERT_EQ(language.stringCount, module.stringCount);
  for (const StringResource& english : moduleStrings()) {
    SCOPED_TRACE(english.id);
    const StringResource* translated = test::findString(language, english.id);
    ASSERT_NE(translated, nullptr);
    EXPECT_EQ(conversions(translated->text), conversions(english.text));
  }
  for (const UINT id : kLocalNameIds) {
    EXPECT_STRNE(test::findString(language, id)->text, test::findString(module, id)->text) << id;
  }
  for (const UINT id : kConfigurationNameIds) {
    EXPECT_STREQ(test::findString(language, id)->text, test::findString(module, id)->text) << id;
  }

  for (const DialogTemplate& english : moduleDialogs()) {
    SCOPED_TRACE(english.id);
    const DialogTemplate* translated = test::findDialog(language, english.id);
    ASSERT_NE(translated, nullptr);
    // Stops here on a mismatch, because the loop below indexes the translated controls with the
    // module's count and could run past their end.
    ASSERT_EQ(translated->controlCount, english.controlCount);
    for (int i = 0; i < english.controlCount; ++i) {
      EXPECT_EQ(translated->controls[i].id, english.controls[i].id);
      EXPECT_EQ(translated->controls[i].kind, english.controls[i].kind);
      // Compares only whether a text is there: wording may differ, but a control without text must
      // stay without one.
      EXPECT_EQ(translated->controls[i].text == nullptr, english.controls[i].text == nullptr);
    }
    test::expectControlsInside(*translated);
  }
  EXPECT_EQ(test::findDialog(language, 104)->cx, 215);
  EXPECT_EQ(test::findDialog(language, 104)->cy, 109);

  for (const UINT id : {107u, 108u, 110u}) {
    const CursorResource* cursor = test::findCursor(language, id);
    ASSERT_NE(cursor, nullptr) << id;
    test::expectWellFormedCursor(*cursor);
  }
  // Freed last, since the table and the dialogs and cursors found in it belong to the library.
  FreeLibrary(library);
}

}  // namespace
}  // namespace zentrix
