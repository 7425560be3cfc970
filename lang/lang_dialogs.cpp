// The dialogs in German, laid out for the longer texts.
#include <iterator>

#include "lang_resources.h"
#include "zentrix/resources/resource_ids.h"

namespace zxlang {
namespace {

using namespace zentrix;
using Kind = DialogControlKind;

// Lays out two dialogs as constant tables: each control array holds kind, id, text, position and
// size, and kDialogs ties the arrays to a dialog id, caption, client size and font. The long
// automatic-append label is split, its second half being a separate static text indented 12 units
// below the check box. Controls with null text get no wording from this table.
const DialogControlTemplate kPreferencesControls[] = {
    {Kind::CheckBox, PreferencesControl::discardBackFaces, "&Rueckseiten ausblenden", 7, 9, 144, 10},
    {Kind::CheckBox, PreferencesControl::autoAppend, "&Neue Objekte automatisch", 7, 25, 144, 10},
    {Kind::Static, PreferencesControl::autoAppendSecondLine, "zur Anzeigeliste hinzufuegen", 19, 35, 132, 8},
    {Kind::DefaultButton, PreferencesControl::ok, "OK", 158, 7, 50, 14},
    {Kind::Button, PreferencesControl::cancel, "Abbrechen", 158, 25, 50, 14},
    {Kind::Button, PreferencesControl::help, "&Hilfe...", 158, 43, 50, 14},
    {Kind::GroupBox, PreferencesControl::versionFrame, nullptr, 7, 52, 144, 50},
    {Kind::Static, PreferencesControl::versionLabel, "Version", 14, 63, 36, 8},
    {Kind::Static, PreferencesControl::versionText, nullptr, 52, 63, 92, 8},
    {Kind::Static, PreferencesControl::vendorText, nullptr, 14, 77, 130, 20},
};

// The text is 200 by 32 units at (10, 10), which leaves a margin of 10 on each side of the 220 by
// 52 dialog.
const DialogControlTemplate kDriverWarningControls[] = {
    {Kind::Static, DriverWarningControl::message,
     "Die schnelle Hervorhebung des Flit-Treibers ueberschreibt schattierte Bilder. Wechseln Sie zum "
     "Rasterex-Treiber, um dies zu vermeiden.",
     10, 10, 200, 32},
};

constexpr short kDialogFontSize = 8;
constexpr const char* kDialogFontName = "MS Sans Serif";

// The control counts come from std::size, so they follow rows added above, but the dialog size
// does not: 215 is the buttons' right edge, 158 + 50, plus a margin of 7.
const DialogTemplate kDialogs[] = {
    {DialogId::preferences, "3D-Grafik Einstellungen", 0, 0, 215, 109, kDialogFontSize, kDialogFontName,
     kPreferencesControls, static_cast<int>(std::size(kPreferencesControls))},
    {DialogId::driverWarning, "3D-Grafik", 0, 0, 220, 52, kDialogFontSize, kDialogFontName,
     kDriverWarningControls, static_cast<int>(std::size(kDriverWarningControls))},
};

}  // namespace

std::span<const DialogTemplate> dialogs() { return kDialogs; }

}  // namespace zxlang
