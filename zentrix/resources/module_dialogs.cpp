// The module's dialogs: the preferences and the display driver warning.
// Positions and sizes are dialog units.
#include <iterator>

#include "zentrix/resources/module_resources.h"
#include "zentrix/resources/resource_ids.h"

namespace zentrix {
namespace {

using Kind = DialogControlKind;

// The version and vendor texts are filled in when the dialog opens.
const DialogControlTemplate kPreferencesControls[] = {
    {Kind::CheckBox, PreferencesControl::discardBackFaces, "&Discard back faces", 7, 9, 140, 10},
    {Kind::CheckBox, PreferencesControl::autoAppend, "&Add new entities automatically", 7, 25, 140, 10},
    {Kind::Static, PreferencesControl::autoAppendSecondLine, "to the display list", 19, 35, 128, 8},
    {Kind::DefaultButton, PreferencesControl::ok, "OK", 158, 7, 50, 14},
    {Kind::Button, PreferencesControl::cancel, "Cancel", 158, 25, 50, 14},
    {Kind::Button, PreferencesControl::help, "&Help...", 158, 43, 50, 14},
    {Kind::GroupBox, PreferencesControl::versionFrame, nullptr, 7, 52, 144, 50},
    {Kind::Static, PreferencesControl::versionLabel, "Version", 14, 63, 36, 8},
    {Kind::Static, PreferencesControl::versionText, nullptr, 52, 63, 92, 8},
    {Kind::Static, PreferencesControl::vendorText, nullptr, 14, 77, 130, 20},
};

// The two literals join into one text, so the space after "you" must stay. The message leaves 10
// units free on each side of the 200 by 52 dialog: 10 + 180 + 10 and 10 + 32 + 10.
const DialogControlTemplate kDriverWarningControls[] = {
    {Kind::Static, DriverWarningControl::message,
     "Flit Driver fast highlighting overwrites shaded images, switch to the Rasterex driver if you "
     "wish to avoid this effect.",
     10, 10, 180, 32},
};

// Dialog units scale with the font, so another size or face resizes both dialogs and all their
// controls.
constexpr short kDialogFontSize = 8;
constexpr const char* kDialogFontName = "MS Sans Serif";

// The preferences size follows from its outermost controls plus a margin of 7: the buttons give
// 158 + 50 + 7 = 215 across, the version frame 52 + 50 + 7 = 109 down. Control counts come from
// std::size, so a control added to an array is included without further change here.
const DialogTemplate kDialogs[] = {
    {DialogId::preferences, "3D Graphics Preferences", 0, 0, 215, 109, kDialogFontSize, kDialogFontName,
     kPreferencesControls, static_cast<int>(std::size(kPreferencesControls))},
    {DialogId::driverWarning, "3D Graphics", 0, 0, 200, 52, kDialogFontSize, kDialogFontName,
     kDriverWarningControls, static_cast<int>(std::size(kDriverWarningControls))},
};

}  // namespace

std::span<const DialogTemplate> moduleDialogs() { return kDialogs; }

}  // namespace zentrix
