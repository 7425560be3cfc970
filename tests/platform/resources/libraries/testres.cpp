// A resource library for the resource layer's tests.
#include <iterator>

#include "platform/resources.h"

namespace {

// Id 3 has an entry without text, while ids 4 to 6 have no entry at all.
const StringResource kStrings[] = {
    {1, "Hello"},
    {2, "A text that is longer than small buffers"},
    {3, nullptr},
    {7, "Seven"},
};

using Kind = DialogControlKind;

// Positions and sizes are in dialog units. The order matters: dialog_test.cpp indexes the logged
// texts by it, and Tab follows it. Ids 1 and 2 are IDOK and IDCANCEL.
const DialogControlTemplate kChoiceControls[] = {
    {Kind::CheckBox, 10, "&First choice", 8, 8, 100, 10},
    {Kind::CheckBox, 11, "Second choice", 8, 22, 100, 10},
    {Kind::Edit, 12, "start", 8, 36, 100, 12},
    {Kind::Static, 13, "Label", 8, 52, 60, 8},
    {Kind::GroupBox, 14, "Group", 120, 60, 60, 30},
    {Kind::DefaultButton, 1, "OK", 140, 8, 50, 14},
    {Kind::Button, 2, "Cancel", 140, 26, 50, 14},
    {Kind::Static, 15, "In", 126, 72, 40, 8},  // inside the group box
};

const DialogControlTemplate kNoticeControls[] = {
    {Kind::Static, 20, "A notice that closes by itself after a while.", 8, 8, 120, 24},
};

// The control counts come from the arrays, so adding a control needs no change here, though the
// tests expect eight texts for Choices.
const DialogTemplate kDialogs[] = {
    {100, "Choices", 0, 0, 200, 100, 8, "Sans", kChoiceControls, static_cast<int>(std::size(kChoiceControls))},
    {101, "Notice", 0, 0, 140, 40, 8, "Sans", kNoticeControls, static_cast<int>(std::size(kNoticeControls))},
    // Broken: claims controls but has none.
    {102, "Broken", 0, 0, 100, 50, 8, "Sans", nullptr, 3},
};

const char* const kGoodRows[] = {"#o..", "#oo.", "#ooo", "x###"};
// The second row is a character short.
const char* const kShortRows[] = {"####", "###", "####", "####"};

// Both claim four rows of four; only 107 has rows that fill them.
const CursorResource kCursors[] = {
    {107, 4, 4, 1, 2, kGoodRows},
    {108, 4, 4, 0, 0, kShortRows},
};

const ResourceTable kTable = {kStrings, static_cast<int>(std::size(kStrings)),
                              kDialogs, static_cast<int>(std::size(kDialogs)),
                              kCursors, static_cast<int>(std::size(kCursors))};

}  // namespace

// The table has internal linkage, so this line is what offers it to code outside the library.
PF_EXPORT_RESOURCES(kTable)

extern "C" __attribute__((visibility("default"))) int testresAnswer() { return 42; }
