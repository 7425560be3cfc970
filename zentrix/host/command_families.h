#pragma once
// The host commands the command watcher acts on, by family: every name of a
// family is treated alike when it starts, ends, is cancelled or fails. The
// watcher's hooks switch on the family of the (normalised) command name.
#include <span>
#include <string_view>

namespace zentrix {

enum class CommandFamily {
  kOther,              // none of the below: the watcher only counts its depth
  kSave,               // SAVE, SAVEAS, QSAVE
  kEndSession,         // QUIT, END
  kReplaceDrawing,     // NEW, OPEN, FILEOPEN, RECOVER
  kDynamicView,        // DVIEW
  kPreferences,        // PREFERENCES
  kRenderSettings,     // QXMODE
  kRenderDimensions,   // QXREFDIM
  kManipulation,       // the module's own ZXROTATE, ZXROTATEPT, ZXZOOM, ZXPAN
  kHostZoomPan,        // ZOOM, PAN
  kViewChange,         // other commands that move the view, and undo/redo
  kUcs,                // UCS
  kUcsDialog,          // DDUCS
  kUcsIcon,            // UCSICON
  kInsert,             // INSERT, XREF
  kReplay,             // QXREPLAY, QXCOMPMAN
  kPaperSpace,         // PSPACE
  kModelSpace,         // MSPACE
  kHostRedraw,         // REDRAW, REDRAWALL
  kHostShade,          // SHADE, HIDE
  kRegenerate,         // REGEN, REGENALL
  kLayers,             // LAYER, DDLMODES
  kRefreshOverlay,     // commands after which the overlay is repainted
  kViewports,          // VPORTS, CVPORT
  kPlan,               // PLAN
  kDrawingView,        // QXDWGVIEW
};

struct CommandFamilyEntry {
  const char* name;
  CommandFamily family;
};

// Every command name the watcher knows, each once, in upper case.
std::span<const CommandFamilyEntry> commandFamilyTable();
// The family of an upper-case global command name; kOther for the rest.
CommandFamily commandFamily(std::string_view name);

}  // namespace zentrix
