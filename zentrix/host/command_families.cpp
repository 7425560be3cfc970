/*
 * Maps a host command's name to the family the watcher switches on, through one constant table
 * that both functions read. The lookup is an exact, case-sensitive scan, so callers must pass the
 * upper-case global name.
 */
#include "zentrix/host/command_families.h"

namespace zentrix {

namespace {

using enum CommandFamily;

// A name listed twice would take the family of its first row. Adding a name here gives it that
// family's handling at start, end, cancel and failure without a change to the watcher.
constexpr CommandFamilyEntry kFamilies[] = {
    {"SAVE", kSave},
    {"SAVEAS", kSave},
    {"QSAVE", kSave},
    {"QUIT", kEndSession},
    {"END", kEndSession},
    {"NEW", kReplaceDrawing},
    {"OPEN", kReplaceDrawing},
    {"FILEOPEN", kReplaceDrawing},
    {"RECOVER", kReplaceDrawing},
    {"DVIEW", kDynamicView},
    {"PREFERENCES", kPreferences},
    {"QXMODE", kRenderSettings},
    {"QXREFDIM", kRenderDimensions},
    {"ZXROTATE", kManipulation},
    {"ZXROTATEPT", kManipulation},
    {"ZXZOOM", kManipulation},
    {"ZXPAN", kManipulation},
    {"ZOOM", kHostZoomPan},
    {"PAN", kHostZoomPan},
    {"RTZOOM", kViewChange},
    {"RTPAN", kViewChange},
    {"*SCROLL", kViewChange},
    {"VPOINT", kViewChange},
    {"DDVPOINT", kViewChange},
    {"VIEW", kViewChange},
    {"QXVIEW", kViewChange},
    {"REDO", kViewChange},
    {"UNDO", kViewChange},
    {"U", kViewChange},
    {"UCS", kUcs},
    {"DDUCS", kUcsDialog},
    {"UCSICON", kUcsIcon},
    {"INSERT", kInsert},
    {"XREF", kInsert},
    {"QXREPLAY", kReplay},
    {"QXCOMPMAN", kReplay},
    {"PSPACE", kPaperSpace},
    {"MSPACE", kModelSpace},
    {"REDRAW", kHostRedraw},
    {"REDRAWALL", kHostRedraw},
    {"SHADE", kHostShade},
    {"HIDE", kHostShade},
    {"REGEN", kRegenerate},
    {"REGENALL", kRegenerate},
    {"LAYER", kLayers},
    {"DDLMODES", kLayers},
    {"SETVAR", kRefreshOverlay},
    {"QXBROWSE", kRefreshOverlay},
    {"QXEDITFEAT", kRefreshOverlay},
    {"QXSHOWACT", kRefreshOverlay},
    {"QXUPDATE", kRefreshOverlay},
    {"VPORTS", kViewports},
    {"CVPORT", kViewports},
    {"PLAN", kPlan},
    {"QXDWGVIEW", kDrawingView},
};

}  // namespace

std::span<const CommandFamilyEntry> commandFamilyTable() { return kFamilies; }

CommandFamily commandFamily(std::string_view name) {
  for (const CommandFamilyEntry& entry : kFamilies) {
    if (name == entry.name) return entry.family;
  }
  // Not an error: an unlisted command, an empty name or a lower-case one such as "zoom" ends up
  // here and still counts towards the watcher's depth.
  return kOther;
}

}  // namespace zentrix
