/*
 * Compares the table returned by moduleResourceTable with the texts, dialogs and cursors written
 * out here as literals. Each test fetches the table, finds entries by id through the shared lookup
 * helpers and checks their contents, so a deliberate change to one of these resources has to be
 * repeated here. String, control and cursor counts are checked beside the lookups, which makes an
 * extra entry fail just as a missing one does. Layout and cursor pixels are checked by rule rather
 * than against exact values.
 */
#include "zentrix/resources/module_resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/zentrix/resources/resource_checks.h"

namespace zentrix {
namespace {

using test::findCursor;
using test::findDialog;
using test::findString;

struct ExpectedText {
  UINT id;
  const char* text;
};

// The texts users see and the host's files are searched for, byte for byte.
const ExpectedText kExpectedStrings[] = {
    {1, "ZxRedraw"},
    {2, "ZxRotate"},
    {3, "ZxRotatePt"},
    {4, "ZxZoom"},
    {5, "ZxPan"},
    {6, "ZxWireframe"},
    {7, "ZxRender"},
    {8, "ZxHide"},
    {12, "Zx3dVars"},
    {13, "ZxSelect"},
    {14, "\nSelect pan reference point: "},
    {15, "\nSelect zoom reference point: "},
    {16, "\nSelect rotation center <%.4lf, %.4lf, %.4lf>: "},
    {17, "\nSelect reference point: "},
    {21, "3D Graphics"},
    {22, "Unable to initialize OpenGL\nNo Zentrix graphics will be displayed"},
    {23, "** Not a transparent command in hidden line mode **"},
    {24, "Zx3dVer"},
    {25, "&3D Graphics"},
    {27, "\n%s can not be located!\n"},
    {28, "\n%s can not be opened!\n"},
    {29, "\n** Command not allowed in Paper space **\n"},
    {33, "\n** Not available while in another display manipulation command **\n"},
    {37, "\n** Command not allowed in Perspective View **\n"},
    {41, "\nDiscard back faces"},
    {42, "Add new entities automatically to the display list"},
    {43, "Requires 0 or 1 only.\n"},
    {44, "Drawing Window"},
    {45, "Background"},
    {46, "Display/Driver"},
    {47, "MenuName"},
    {48, "\nCommand: "},
    {49, "\nRegenerating Drawing.\n"},
};

TEST(ModuleStringTable, HoldsExactlyTheModuleTexts) {
  const ResourceTable& table = moduleResourceTable();
  // An equal count, unique ids and a successful lookup of each expected id together show that the
  // table holds these texts and no others. The lookups alone would let an additional entry pass.
  ASSERT_EQ(table.stringCount, static_cast<int>(std::size(kExpectedStrings)));
  std::set<UINT> ids;
  for (int i = 0; i < table.stringCount; ++i) {
    // insert reports false in second when the id is already in the set. findString returns the
    // first match, so a later duplicate would otherwise stay unseen.
    EXPECT_TRUE(ids.insert(table.strings[i].id).second) << "id " << table.strings[i].id << " twice";
  }
  for (const auto& expected : kExpectedStrings) {
    SCOPED_TRACE(expected.id);
    const StringResource* found = findString(table, expected.id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::string(found->text), expected.text);
  }
}

// Position and size are not listed here; expectControlsInside only requires them to fit the
// dialog.
struct ExpectedControl {
  DialogControlKind kind;
  int id;
  const char* text;  // null: the control starts without a text
};

TEST(ModuleDialogs, PreferencesDialogHasItsControls) {
  const DialogTemplate* dialog = findDialog(moduleResourceTable(), 104);
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->caption, "3D Graphics Preferences");
  EXPECT_EQ(dialog->cx, 215);
  EXPECT_EQ(dialog->cy, 109);
  EXPECT_EQ(dialog->fontSize, 8);
  EXPECT_STREQ(dialog->fontName, "MS Sans Serif");

  using Kind = DialogControlKind;
  const ExpectedControl expected[] = {
      {Kind::CheckBox, 1028, "&Discard back faces"},
      {Kind::CheckBox, 1036, "&Add new entities automatically"},
      {Kind::Static, 1050, "to the display list"},
      {Kind::DefaultButton, 1, "OK"},
      {Kind::Button, 2, "Cancel"},
      {Kind::Button, 57669, "&Help..."},
      {Kind::GroupBox, 1051, nullptr},
      {Kind::Static, 1052, "Version"},
      {Kind::Static, 1038, nullptr},
      {Kind::Static, 1049, nullptr},
  };
  // The ten expected ids are all different, so with equal counts and each id found, no control can
  // be a duplicate or an extra. The order of controls in the template is left free.
  ASSERT_EQ(dialog->controlCount, static_cast<int>(std::size(expected)));
  for (const auto& want : expected) {
    SCOPED_TRACE(want.id);
    const DialogControlTemplate* found = nullptr;
    for (int i = 0; i < dialog->controlCount; ++i) {
      if (dialog->controls[i].id == want.id) {
        found = &dialog->controls[i];
      }
    }
    // Ends the test here because the lines below dereference the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->kind, want.kind);
    // A null expectation asks for a null pointer, so an empty string would fail for ids 1051, 1038
    // and 1049.
    if (want.text == nullptr) {
      EXPECT_EQ(found->text, nullptr);
    } else {
      EXPECT_STREQ(found->text, want.text);
    }
  }
  test::expectControlsInside(*dialog);
}

TEST(ModuleDialogs, DriverWarningIsOneStaticText) {
  const DialogTemplate* dialog = findDialog(moduleResourceTable(), 168);
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->caption, "3D Graphics");
  ASSERT_EQ(dialog->controlCount, 1);
  EXPECT_EQ(dialog->controls[0].kind, DialogControlKind::Static);
  EXPECT_STREQ(dialog->controls[0].text,
               "Flit Driver fast highlighting overwrites shaded images, switch to the Rasterex driver if you "
               "wish to avoid this effect.");
  test::expectControlsInside(*dialog);
}

TEST(ModuleCursors, PanZoomAndRotateAreWellFormed) {
  const ResourceTable& table = moduleResourceTable();
  EXPECT_EQ(table.cursorCount, 3);
  for (const UINT id : {107u, 108u, 110u}) {
    const CursorResource* cursor = findCursor(table, id);
    ASSERT_NE(cursor, nullptr) << id;
    // A fatal failure inside the helper returns only from the helper, so the remaining cursors are
    // still checked.
    test::expectWellFormedCursor(*cursor);
  }
}

}  // namespace
}  // namespace zentrix
