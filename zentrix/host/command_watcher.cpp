#include "zentrix/host/command_watcher.h"

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "hoxa/command_stack.h"
#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "zentrix/host/drawing_binding.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/settings/settings_file.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/background_color.h"
#include "zentrix/window/command_activity.h"
#include "zentrix/window/display_list_rebuild.h"
#include "zentrix/window/overlay_messages.h"
#include "zentrix/window/overlay_window.h"
#include "zentrix/window/ucs_icon.h"

namespace zentrix {
namespace {

CommandWatcher* editorWatcher = nullptr;
TransactionWatcher* transactionsWatcher = nullptr;
SavePreparation savePreparation = nullptr;

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

void lowerCounter(std::int16_t& counter) {
  if (counter > 0) --counter;
}

void invalidateHostWindow() {
  if (const HWND host = hostDrawingWindow()) InvalidateRect(host, nullptr, FALSE);
}

void invalidateOverlay() {
  if (const HWND overlay = overlayWindow()) InvalidateRect(overlay, nullptr, FALSE);
}

void sendToOverlay(UINT message, WPARAM wParam = 0) {
  if (const HWND overlay = overlayWindow()) SendMessage(overlay, message, wParam, 0);
}

void postToOverlay(UINT message) {
  if (const HWND overlay = overlayWindow()) PostMessage(overlay, message, 0, 0);
}

void markProjectionDirty() { viewState().projectionDirty = 1; }

void refreshLayerCache() {
  if (LayerStateCache* layers = moduleLayerCache()) layers->refresh();
}

void setUcsIcon(std::int16_t value) {
  resbuf setting{};
  setting.type = RTSHORT;
  setting.value.int16 = value;
  hds_setvar("UCSICON", &setting);
}

// The host's display catches up with the changes made so far.
void flushHostGraphics() {
  if (HxTransactionManager* manager = hxdbTransactionManager()) manager->flushGraphics();
}

bool overlayActive() { return viewState().overlayActive != 0; }

void hideOverlayForCommand() {
  if (!overlayActive()) return;
  commandActivity().overlayHiddenByWatcher = 1;
  sendToOverlay(MSG_SET_VISIBLE, 0);
  invalidateHostWindow();
}

void restoreOverlay() {
  CommandActivity& activity = commandActivity();
  if (activity.overlayHiddenByWatcher == 0) return;
  activity.overlayHiddenByWatcher = 0;
  sendToOverlay(MSG_SET_VISIBLE, 1);
  sendToOverlay(WM_PAINT);
}

void finishRefresh() {
  rebuildDisplayLists();
  flushHostGraphics();
  sendToOverlay(viewState().mode == kHiddenLine ? MSG_HIDE_REFRESH : WM_PAINT);
}

// UCS in render mode: the host's own icon would show through the overlay's
// picture while the command runs, so it is switched off until the outermost
// command is over.
void suppressHostUcsIcon() {
  CommandActivity& activity = commandActivity();
  if (!overlayActive() || activity.manipulationCount != 0 || viewState().mode != kRender) return;
  const std::optional<int> icon = readHostInteger("UCSICON");
  if (!icon || *icon == 0) return;
  updateProjection();
  activity.savedUcsIcon = static_cast<std::int16_t>(*icon);
  activity.ucsIconSuppressed = 1;
  setUcsIcon(0);
  sendToOverlay(WM_PAINT);
}

bool isManipulationCommand(const std::string& name) {
  return isOneOf(name, {"ZXROTATE", "ZXROTATEPT", "ZXZOOM", "ZXPAN"});
}

// The first matching row acts. Answers whether one did, and whether the
// closing steps are to be skipped.
struct EndRow {
  bool matched = false;
  bool stop = false;
};

EndRow actOnCommandEnd(const std::string& n, bool& refresh) {
  CommandActivity& activity = commandActivity();
  ViewState& view = viewState();
  const bool outermost = activity.commandDepth == 0;
  const auto refreshIfActive = [&] {
    if (overlayActive()) refresh = true;
  };
  EndRow row{true, false};
  if (isOneOf(n, {"QXREPLAY", "QXCOMPMAN"})) {
    if (outermost) rebuildDisplayLists();
    activity.replayIdle = 1;
  } else if (n == "QXREFDIM") {
    activity.qxModeIdle = 1;
  } else if (n == "QXMODE") {
    activity.qxModeIdle = 1;
    markProjectionDirty();
    refreshIfActive();
  } else if (isOneOf(n, {"INSERT", "XREF"})) {
    activity.insertRunning = 0;
  } else if (isOneOf(n, {"REDRAW", "REDRAWALL"})) {
    view.activateOverlay(0);
  } else if (isOneOf(n, {"SHADE", "HIDE"})) {
    view.activateOverlay(0);
    if (outermost) invalidateHostWindow();
  } else if (isOneOf(n, {"NEW", "OPEN", "FILEOPEN", "RECOVER"})) {
    view.markOverlayStale(0);
    view.activateOverlay(0);
    if (activity.drawingGoingAway != 0) {
      detachFromDrawing();
      activity.drawingGoingAway = 0;
      activity.overlayHiddenByWatcher = 0;
      row.stop = true;
    }
  } else if (isOneOf(n, {"QUIT", "END"})) {
    view.activateOverlay(0);
    view.markOverlayStale(0);
    writeSettings();
    row.stop = true;
  } else if (isOneOf(n, {"REGEN", "REGENALL"})) {
    displayScene().markAllDirty();
    refreshIfActive();
  } else if (n == "PREFERENCES") {
    if (refreshBackgroundColor()) {
      updateContrastColor();
      displayScene().markAllDirty();
      refreshIfActive();
    } else {
      invalidateHostWindow();
    }
  } else if (n == "MSPACE") {
    if (outermost) refreshLayerCache();
    if (overlayActive()) {
      if (outermost) {
        markProjectionDirty();
        invalidateOverlay();
      } else {
        refresh = true;
      }
    }
  } else if (isOneOf(n, {"DDLMODES", "LAYER"})) {
    refreshLayerCache();
    refreshIfActive();
  } else {
    row.matched = false;
  }
  return row;
}

// Commands that change what the active overlay must show.
void actOnViewCommandEnd(const std::string& n, bool& refresh) {
  CommandActivity& activity = commandActivity();
  const bool outermost = activity.commandDepth == 0;
  if (isOneOf(n, {"PAN", "ZOOM", "RTZOOM", "RTPAN", "*SCROLL", "VPOINT", "DDVPOINT", "VIEW", "QXVIEW", "REDO",
                  "UNDO", "U"})) {
    refresh = true;
    markProjectionDirty();
  } else if (n == "UCSICON") {
    refresh = true;
    forgetUcsIcon();
  } else if (isOneOf(n, {"SETVAR", "QXBROWSE", "QXEDITFEAT", "QXSHOWACT", "QXUPDATE"})) {
    refresh = true;
  } else if (isOneOf(n, {"VPORTS", "CVPORT"})) {
    if (outermost) {
      invalidateHostWindow();
      markProjectionDirty();
      invalidateOverlay();
    } else {
      refresh = true;
    }
  } else if (isOneOf(n, {"UCS", "DDUCS"})) {
    if (activity.manipulationCount == 0 && activity.qxModeIdle == 1 && activity.overlayHiddenByWatcher == 0) {
      moveUcsIcon();
    }
  } else if (n == "PLAN") {
    if (activity.manipulationCount == 0) {
      refresh = true;
      markProjectionDirty();
    }
  } else if (n == "QXDWGVIEW") {
    if (outermost) invalidateHostWindow();
  } else if (n == "DVIEW") {
    const std::optional<int> viewMode = readHostInteger("VIEWMODE");
    if (viewMode && (*viewMode & 1) != 0) {
      viewState().activateOverlay(0);
    } else {
      refresh = true;
      markProjectionDirty();
    }
  }
}

void closeCommandEnd(const std::string& n, bool refresh) {
  CommandActivity& activity = commandActivity();
  ViewState& view = viewState();
  if (isManipulationCommand(n)) {
    markProjectionDirty();
    lowerCounter(activity.manipulationCount);
    if (view.mode == kHiddenLine && overlayActive()) view.markOverlayStale(0);
  } else if (isOneOf(n, {"ZOOM", "PAN"})) {
    lowerCounter(activity.hostZoomPanCount);
  }
  if (activity.commandDepth == 0) {
    const bool iconWasSuppressed = activity.ucsIconSuppressed != 0;
    if (iconWasSuppressed) setUcsIcon(activity.savedUcsIcon);
    // Cleared on the refreshing path too: left set, every later outermost end
    // would write the saved value back over a UCSICON the user set since.
    activity.ucsIconSuppressed = 0;
    if (view.overlayStale != 0 || refresh) {
      view.markOverlayStale(0);
      finishRefresh();
      hds_printf("%s", loadText(TextId::commandPrompt));
    } else if (iconWasSuppressed) {
      sendToOverlay(WM_PAINT);
    }
  } else if (refresh) {
    // The outermost command's end carries it out.
    view.markOverlayStale(1);
  }
  if (activity.replayIdle != 0) restoreOverlay();
}

// Cancelled and failed commands differ only in how the last paint reaches
// the overlay.
void commandStopped(const char* commandName, bool sendPaint) {
  const std::string n = normaliseCommandName(commandName);
  CommandActivity& activity = commandActivity();
  if (isOneOf(n, {"QXREPLAY", "QXCOMPMAN"})) {
    activity.replayIdle = 1;
  } else if (isOneOf(n, {"QXMODE", "QXREFDIM"})) {
    activity.qxModeIdle = 1;
  } else if (n == "QXDWGVIEW") {
    if (activity.commandDepth == 1 && overlayActive()) invalidateHostWindow();
  } else if (isManipulationCommand(n)) {
    lowerCounter(activity.manipulationCount);
  } else if (isOneOf(n, {"ZOOM", "PAN"})) {
    lowerCounter(activity.hostZoomPanCount);
  } else if (isOneOf(n, {"INSERT", "XREF"})) {
    activity.insertRunning = 0;
  }
  if (activity.replayIdle != 0) restoreOverlay();
  lowerCounter(activity.commandDepth);
  if (activity.commandDepth == 0 && activity.ucsIconSuppressed != 0) {
    activity.ucsIconSuppressed = 0;
    setUcsIcon(activity.savedUcsIcon);
  }
  if (overlayActive()) {
    markProjectionDirty();
    if (sendPaint) {
      sendToOverlay(WM_PAINT);
    } else {
      postToOverlay(WM_PAINT);
    }
  }
}

}  // namespace

std::string normaliseCommandName(const char* commandName) {
  if (commandName == nullptr) return {};
  const HxEdCommandStack* stack = hxedCommandStack();
  const HxEdCommand* command = stack != nullptr ? stack->lookupCmd(commandName) : nullptr;
  if (command == nullptr || command->globalName() == nullptr) return commandName;
  std::string name = command->globalName();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void CommandWatcher::commandWillStart(const char* commandName) {
  const std::string n = normaliseCommandName(commandName);
  CommandActivity& activity = commandActivity();
  ViewState& view = viewState();
  if (isOneOf(n, {"SAVE", "SAVEAS", "QSAVE", "QUIT", "END", "OPEN", "FILEOPEN", "NEW", "DVIEW", "RECOVER"})) {
    hideOverlayForCommand();
  } else if (n == "PREFERENCES") {
    view.activateOverlay(0);
    invalidateHostWindow();
  } else if (isOneOf(n, {"QXMODE", "QXREFDIM"})) {
    activity.qxModeIdle = 0;
  } else if (isManipulationCommand(n)) {
    ++activity.manipulationCount;
  } else if (isOneOf(n, {"ZOOM", "PAN"})) {
    ++activity.hostZoomPanCount;
  } else if (n == "UCS" && activity.qxModeIdle == 1) {
    suppressHostUcsIcon();
  } else if (isOneOf(n, {"INSERT", "XREF"})) {
    activity.insertRunning = 1;
  } else if (isOneOf(n, {"QXREPLAY", "QXCOMPMAN"})) {
    activity.replayIdle = 0;
    hideOverlayForCommand();
  }
  if (activity.commandDepth == 0 && n == "PSPACE" && overlayActive()) invalidateHostWindow();
  ++activity.commandDepth;
}

void CommandWatcher::commandEnded(const char* commandName) {
  const std::string n = normaliseCommandName(commandName);
  lowerCounter(commandActivity().commandDepth);
  bool refresh = false;
  const EndRow row = actOnCommandEnd(n, refresh);
  if (row.stop) return;
  if (!row.matched && overlayActive()) actOnViewCommandEnd(n, refresh);
  closeCommandEnd(n, refresh);
}

void CommandWatcher::commandCancelled(const char* commandName) { commandStopped(commandName, true); }

void CommandWatcher::commandFailed(const char* commandName) { commandStopped(commandName, false); }

void CommandWatcher::expressionWillStart(const char* firstLine) {
  ++commandActivity().commandDepth;
  if (firstLine != nullptr && (std::strcmp(firstLine, "(C:RENDER)") == 0 || std::strcmp(firstLine, "(C:REPLAY)") == 0)) {
    viewState().activateOverlay(0);
  }
}

void CommandWatcher::expressionEnded() {
  CommandActivity& activity = commandActivity();
  lowerCounter(activity.commandDepth);
  if (activity.commandDepth > 0) return;
  ViewState& view = viewState();
  if (view.overlayStale == 0) return;
  view.markOverlayStale(0);
  if (view.mode == kHiddenLine) {
    sendToOverlay(MSG_HIDE_REFRESH);
    return;
  }
  rebuildDisplayLists();
  flushHostGraphics();
  markProjectionDirty();
  sendToOverlay(WM_PAINT);
}

void CommandWatcher::expressionCancelled() { lowerCounter(commandActivity().commandDepth); }

void CommandWatcher::dwgFileOpened(HxDbDatabase*, const char*) { attachToDrawing(); }

void CommandWatcher::databaseToBeDestroyed(HxDbDatabase* database) {
  if (database != nullptr && database == hxdbCurDwg()) commandActivity().drawingGoingAway = 1;
}

void CommandWatcher::beginSave(HxDbDatabase* database, const char* intendedFileName) {
  if (savePreparation != nullptr) savePreparation(database, intendedFileName);
}

void CommandWatcher::sysVarChanged(const char* variableName, int success) {
  if (success == 0 || variableName == nullptr || std::strcmp(variableName, "TILEMODE") != 0) return;
  refreshLayerCache();
  markProjectionDirty();
  viewState().markOverlayStale(1);
}

void TransactionWatcher::transactionStarted(int) { commandActivity().noTransactionOpen = 0; }

void TransactionWatcher::transactionAborted(int) { commandActivity().noTransactionOpen = 1; }

void TransactionWatcher::endCalledOnOutermostTransaction(int) { commandActivity().noTransactionOpen = 1; }

void installWatchers() {
  if (editorWatcher == nullptr) editorWatcher = new CommandWatcher();
  if (transactionsWatcher == nullptr) transactionsWatcher = new TransactionWatcher();
  if (HxEditor* editor = hxedEditor(); editor != nullptr && editorWatcher != nullptr) {
    editor->addReactor(editorWatcher);
  }
  if (HxTransactionManager* manager = hxdbTransactionManager();
      manager != nullptr && transactionsWatcher != nullptr) {
    manager->addReactor(transactionsWatcher);
  }
}

void removeWatchers() {
  if (HxEditor* editor = hxedEditor(); editor != nullptr && editorWatcher != nullptr) {
    editor->removeReactor(editorWatcher);
  }
  if (HxTransactionManager* manager = hxdbTransactionManager();
      manager != nullptr && transactionsWatcher != nullptr) {
    manager->removeReactor(transactionsWatcher);
  }
  delete editorWatcher;
  editorWatcher = nullptr;
  delete transactionsWatcher;
  transactionsWatcher = nullptr;
}

CommandWatcher* commandWatcher() { return editorWatcher; }
TransactionWatcher* transactionWatcher() { return transactionsWatcher; }

void setSavePreparation(SavePreparation preparation) { savePreparation = preparation; }

}  // namespace zentrix
