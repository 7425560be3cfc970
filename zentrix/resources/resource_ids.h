#pragma once
// Numbers of the module's resources. A language library carries the same
// numbers with its own texts, so these are shared by both.
#include "platform/types.h"

namespace zentrix {

// Texts of the string table.
namespace TextId {
// Local command names.
inline constexpr UINT redrawCommand = 1;
inline constexpr UINT rotateCommand = 2;
inline constexpr UINT rotatePointCommand = 3;
inline constexpr UINT zoomCommand = 4;
inline constexpr UINT panCommand = 5;
inline constexpr UINT wireframeCommand = 6;
inline constexpr UINT renderCommand = 7;
inline constexpr UINT hideCommand = 8;
inline constexpr UINT preferencesCommand = 12;  // also the help keyword of the preferences
inline constexpr UINT selectCommand = 13;
inline constexpr UINT versionCommand = 24;

// Prompts of the manipulation commands.
inline constexpr UINT panReferencePrompt = 14;
inline constexpr UINT zoomReferencePrompt = 15;
inline constexpr UINT rotationCentrePrompt = 16;  // printf format: three reals
inline constexpr UINT referencePointPrompt = 17;

inline constexpr UINT graphicsCaption = 21;
inline constexpr UINT openGlUnavailable = 22;
inline constexpr UINT notTransparentInHiddenLine = 23;
inline constexpr UINT graphicsMenuName = 25;
inline constexpr UINT fileNotLocated = 27;  // printf format: a path
inline constexpr UINT fileNotOpened = 28;   // printf format: a path
inline constexpr UINT notInPaperSpace = 29;
inline constexpr UINT busyWithManipulation = 33;
inline constexpr UINT notInPerspective = 37;
inline constexpr UINT discardBackFacesPrompt = 41;
inline constexpr UINT autoAppendPrompt = 42;
inline constexpr UINT zeroOrOneOnly = 43;

// Names of entries in the host's configuration files.
inline constexpr UINT backgroundSection = 44;
inline constexpr UINT backgroundKey = 45;
inline constexpr UINT driverSection = 46;
inline constexpr UINT driverKey = 47;

inline constexpr UINT commandPrompt = 48;
inline constexpr UINT regenerating = 49;
}  // namespace TextId

namespace DialogId {
inline constexpr UINT preferences = 104;
inline constexpr UINT driverWarning = 168;
}  // namespace DialogId

namespace CursorId {
inline constexpr UINT pan = 107;
inline constexpr UINT zoom = 108;
inline constexpr UINT rotate = 110;
}  // namespace CursorId

// Controls of the preferences dialog.
namespace PreferencesControl {
inline constexpr int ok = 1;
inline constexpr int cancel = 2;
inline constexpr int discardBackFaces = 1028;
inline constexpr int autoAppend = 1036;
inline constexpr int autoAppendSecondLine = 1050;
inline constexpr int help = 57669;
inline constexpr int versionFrame = 1051;
inline constexpr int versionLabel = 1052;
inline constexpr int versionText = 1038;
inline constexpr int vendorText = 1049;
}  // namespace PreferencesControl

// Controls of the display driver warning.
namespace DriverWarningControl {
inline constexpr int message = 1053;
}  // namespace DriverWarningControl

}  // namespace zentrix
