/*
 * Follows the host's commands, expressions and transactions and keeps the overlay in step with
 * them. A command's start is recorded in the shared CommandActivity and may hide the overlay; its
 * end lowers the depth, lets the family decide whether a refresh is due and then runs the closing
 * steps. A refresh that falls due inside a nested command is kept as overlayStale and carried out
 * once the depth is back at zero. Cancelled and failed commands take a shorter path that resets
 * the counters and flags set at the start and repaints an active overlay.
 */
#include "zentrix/host/command_watcher.h"

#include <cctype>
#include <cstring>
#include <optional>

#include "hoxa/command_stack.h"
#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "platform/window.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/command_families.h"
#include "zentrix/host/drawing_binding.h"
#include "zentrix/host/drawing_space.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/host/module_state.h"
#include "zentrix/host/overlay_requests.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/settings/settings_file.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/background_color.h"
#include "zentrix/window/display_list_rebuild.h"
#include "zentrix/window/ucs_icon.h"

namespace zentrix {
namespace {

// Both watcher objects are made by installWatchers() and deleted by removeWatchers(); outside that
// span the pointers are null.
CommandWatcher* editorWatcher = nullptr;
TransactionWatcher* transactionsWatcher = nullptr;
SavePreparation savePreparation = nullptr;

void lowerCounter(std::int16_t& counter) {
  // An end whose start was never counted leaves the counter at 0; a negative depth would defeat
  // the tests for the outermost command.
  if (counter > 0) --counter;
}

void invalidateHostWindow() {
  if (const HWND host = hostDrawingWindow()) InvalidateRect(host, nullptr, FALSE);
}

void markProjectionDirty() { viewState().projectionDirty = 1; }

void refreshLayerCache() {
  if (LayerStateCache* layers = moduleLayerCache()) layers->refresh();
}

void setUcsIcon(std::int16_t value) { writeIntegerVariable("UCSICON", value); }

// The host's display catches up with the changes made so far.
void flushHostGraphics() {
  if (HxTransactionManager* manager = hxdbTransactionManager()) manager->flushGraphics();
}

bool overlayActive() { return viewState().overlayActive != 0; }

void hideOverlayForCommand() {
  if (!overlayActive()) return;
  // Records that the watcher did the hiding, so that restoreOverlay() does not show an overlay
  // hidden for some other reason.
  commandActivity().overlayHiddenByWatcher = 1;
  setOverlayVisible(false);
  invalidateHostWindow();
}

void restoreOverlay() {
  CommandActivity& activity = commandActivity();
  if (activity.overlayHiddenByWatcher == 0) return;
  activity.overlayHiddenByWatcher = 0;
  setOverlayVisible(true);
  sendOverlayPaint();
}

void finishRefresh() {
  // The lists are rebuilt before either message goes out, so that the repaint can draw the new
  // contents.
  rebuildDisplayLists();
  flushHostGraphics();
  if (viewState().mode == kHiddenLine) {
    sendHiddenLineRefresh();
  } else {
    sendOverlayPaint();
  }
}

// UCS in render mode: the host's own icon would show through the overlay's
// picture while the command runs, so it is switched off until the outermost
// command is over.
void suppressHostUcsIcon() {
  CommandActivity& activity = commandActivity();
  if (!overlayActive() || activity.manipulationCount != 0 || viewState().mode != kRender) return;
  const std::optional<int> icon = readIntegerVariable("UCSICON");
  // An icon that is already off needs no restoring. This also covers nesting: with UCSICON at 3,
  // the first UCS saves 3 and writes 0, and an inner UCS reads 0 and returns, leaving the saved 3
  // intact.
  if (!icon || *icon == 0) return;
  updateProjection();
  activity.savedUcsIcon = static_cast<std::int16_t>(*icon);
  activity.ucsIconSuppressed = 1;
  setUcsIcon(0);
  sendOverlayPaint();
}

// Commands that change what the active overlay must show.
void actOnViewCommandEnd(CommandFamily family, bool& refresh) {
  CommandActivity& activity = commandActivity();
  // commandEnded() has already lowered the depth, so 0 means that the command just ended was the
  // outermost.
  const bool outermost = activity.commandDepth == 0;
  switch (family) {
    case CommandFamily::kHostZoomPan:
    case CommandFamily::kViewChange:
      refresh = true;
      markProjectionDirty();
      break;
    case CommandFamily::kUcsIcon:
      refresh = true;
      forgetUcsIcon();
      break;
    case CommandFamily::kRefreshOverlay:
      refresh = true;
      break;
    case CommandFamily::kViewports:
      if (outermost) {
        invalidateHostWindow();
        markProjectionDirty();
        invalidateOverlay();
      } else {
        refresh = true;
      }
      break;
    case CommandFamily::kUcs:
    case CommandFamily::kUcsDialog:
      if (activity.manipulationCount == 0 && activity.qxModeIdle == 1 && activity.overlayHiddenByWatcher == 0) {
        moveUcsIcon();
      }
      break;
    case CommandFamily::kPlan:
      if (activity.manipulationCount == 0) {
        refresh = true;
        markProjectionDirty();
      }
      break;
    case CommandFamily::kDrawingView:
      if (outermost) invalidateHostWindow();
      break;
    case CommandFamily::kDynamicView: {
      // A view left in perspective by DVIEW switches the overlay off instead of refreshing it.
      if (perspectiveViewIsOn()) {
        viewState().activateOverlay(0);
      } else {
        refresh = true;
        markProjectionDirty();
      }
      break;
    }
    default:
      break;
  }
}

// What a command's end does before the closing steps; whether those are to
// be skipped.
enum class EndSteps { kClose, kSkipClosing };

EndSteps actOnCommandEnd(CommandFamily family, bool& refresh) {
  CommandActivity& activity = commandActivity();
  ViewState& view = viewState();
  const bool outermost = activity.commandDepth == 0;
  const auto refreshIfActive = [&] {
    if (overlayActive()) refresh = true;
  };
  switch (family) {
    case CommandFamily::kReplay:
      if (outermost) rebuildDisplayLists();
      // Must be set before the closing steps, which restore the overlay only when no replay runs.
      activity.replayIdle = 1;
      break;
    case CommandFamily::kRenderDimensions:
      activity.qxModeIdle = 1;
      break;
    case CommandFamily::kRenderSettings:
      activity.qxModeIdle = 1;
      markProjectionDirty();
      refreshIfActive();
      break;
    case CommandFamily::kInsert:
      activity.insertRunning = 0;
      break;
    case CommandFamily::kHostRedraw:
      view.activateOverlay(0);
      break;
    case CommandFamily::kHostShade:
      view.activateOverlay(0);
      if (outermost) invalidateHostWindow();
      break;
    case CommandFamily::kReplaceDrawing:
      view.markOverlayStale(0);
      view.activateOverlay(0);
      // Set by databaseToBeDestroyed() when the current drawing goes. A NEW or OPEN that kept the
      // drawing goes on to the closing steps instead, where the hidden overlay is restored.
      if (activity.drawingGoingAway != 0) {
        detachFromDrawing();
        activity.drawingGoingAway = 0;
        // Skipping the closing steps means restoreOverlay() is not reached; a flag left set would
        // bring the overlay up at the end of a later command.
        activity.overlayHiddenByWatcher = 0;
        return EndSteps::kSkipClosing;
      }
      break;
    case CommandFamily::kEndSession:
      view.activateOverlay(0);
      view.markOverlayStale(0);
      writeSettings();
      return EndSteps::kSkipClosing;
    case CommandFamily::kRegenerate:
      // The scene is marked dirty even when the overlay is inactive; only the refresh depends on
      // that.
      displayScene().markAllDirty();
      refreshIfActive();
      break;
    case CommandFamily::kPreferences:
      if (refreshBackgroundColor()) {
        updateContrastColor();
        displayScene().markAllDirty();
        refreshIfActive();
      } else {
        invalidateHostWindow();
      }
      break;
    case CommandFamily::kModelSpace:
      if (outermost) refreshLayerCache();
      if (overlayActive()) {
        if (outermost) {
          markProjectionDirty();
          invalidateOverlay();
        } else {
          refresh = true;
        }
      }
      break;
    case CommandFamily::kLayers:
      refreshLayerCache();
      refreshIfActive();
      break;
    default:
      // The rest changes only what an active overlay must show.
      if (overlayActive()) actOnViewCommandEnd(family, refresh);
      break;
  }
  return EndSteps::kClose;
}

// Example: an expression that runs ZOOM takes the depth to 1 and then 2. ZOOM's end lowers it to 1
// and, with the overlay active, marks it stale; expressionEnded() then reaches 0 and repaints.
void closeCommandEnd(CommandFamily family, bool refresh) {
  CommandActivity& activity = commandActivity();
  ViewState& view = viewState();
  if (family == CommandFamily::kManipulation) {
    markProjectionDirty();
    lowerCounter(activity.manipulationCount);
    // In hidden-line mode a refresh still owed is dropped here, so the end of a rotate, zoom or
    // pan does not go through finishRefresh().
    if (view.mode == kHiddenLine && overlayActive()) view.markOverlayStale(0);
  } else if (family == CommandFamily::kHostZoomPan) {
    lowerCounter(activity.hostZoomPanCount);
  }
  if (activity.commandDepth == 0) {
    const bool iconWasSuppressed = activity.ucsIconSuppressed != 0;
    if (iconWasSuppressed) setUcsIcon(activity.savedUcsIcon);
    // Cleared on the refreshing path too: left set, every later outermost end
    // would write the saved value back over a UCSICON the user set since.
    activity.ucsIconSuppressed = 0;
    if (view.overlayStale != 0 || refresh) {
      // One pass settles the refreshes owed by nested commands together with this command's own.
      view.markOverlayStale(0);
      finishRefresh();
      hds_printf("%s", loadText(TextId::commandPrompt));
    } else if (iconWasSuppressed) {
      sendOverlayPaint();
    }
  } else if (refresh) {
    // The outermost command's end carries it out.
    view.markOverlayStale(1);
  }
  // Runs at nested ends too; a replay or component-manager command still running keeps the overlay
  // hidden past them.
  if (activity.replayIdle != 0) restoreOverlay();
}

// Cancelled and failed commands differ only in how the last paint reaches
// the overlay.
void commandStopped(const char* commandName, bool sendPaint) {
  CommandActivity& activity = commandActivity();
  switch (commandFamily(normaliseCommandName(commandName))) {
    case CommandFamily::kReplay:
      activity.replayIdle = 1;
      break;
    case CommandFamily::kRenderSettings:
    case CommandFamily::kRenderDimensions:
      activity.qxModeIdle = 1;
      break;
    case CommandFamily::kDrawingView:
      // The depth is not lowered until further down, so the outermost command is at 1 here, not at
      // 0 as in the end hook.
      if (activity.commandDepth == 1 && overlayActive()) invalidateHostWindow();
      break;
    case CommandFamily::kManipulation:
      lowerCounter(activity.manipulationCount);
      break;
    case CommandFamily::kHostZoomPan:
      lowerCounter(activity.hostZoomPanCount);
      break;
    case CommandFamily::kInsert:
      activity.insertRunning = 0;
      break;
    default:
      break;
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
      sendOverlayPaint();
    } else {
      postOverlayPaint();
    }
  }
}

}  // namespace

// Turns a command name into the upper-case global name that the family table uses: zxRotate
// becomes ZXROTATE. A null name gives an empty string, and a name the command stack does not know
// is returned as given, without upper-casing.
std::string normaliseCommandName(const char* commandName) {
  if (commandName == nullptr) return {};
  const HxEdCommandStack* stack = hxedCommandStack();
  const HxEdCommand* command = stack != nullptr ? stack->lookupCmd(commandName) : nullptr;
  if (command == nullptr || command->globalName() == nullptr) return commandName;
  std::string name = command->globalName();
  // toupper() is undefined for negative values other than EOF, which a plain char may hold for
  // non-ASCII letters, hence the inner cast.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void CommandWatcher::commandWillStart(const char* commandName) {
  CommandActivity& activity = commandActivity();
  switch (commandFamily(normaliseCommandName(commandName))) {
    case CommandFamily::kSave:
    case CommandFamily::kEndSession:
    case CommandFamily::kReplaceDrawing:
    case CommandFamily::kDynamicView:
      hideOverlayForCommand();
      break;
    case CommandFamily::kPreferences:
      viewState().activateOverlay(0);
      invalidateHostWindow();
      break;
    case CommandFamily::kRenderSettings:
    case CommandFamily::kRenderDimensions:
      activity.qxModeIdle = 0;
      break;
    case CommandFamily::kManipulation:
      ++activity.manipulationCount;
      break;
    case CommandFamily::kHostZoomPan:
      ++activity.hostZoomPanCount;
      break;
    case CommandFamily::kUcs:
      if (activity.qxModeIdle == 1) suppressHostUcsIcon();
      break;
    case CommandFamily::kInsert:
      activity.insertRunning = 1;
      break;
    case CommandFamily::kReplay:
      // Keeps the ends of commands nested in the replay from showing the overlay again.
      activity.replayIdle = 0;
      hideOverlayForCommand();
      break;
    case CommandFamily::kPaperSpace:
      if (activity.commandDepth == 0 && overlayActive()) invalidateHostWindow();
      break;
    default:
      break;
  }
  // Raised last, so that the cases above see only what was already running; PSPACE relies on this
  // to know itself outermost at depth 0.
  ++activity.commandDepth;
}

void CommandWatcher::commandEnded(const char* commandName) {
  const CommandFamily family = commandFamily(normaliseCommandName(commandName));
  // Lowered before the family's steps, whose tests for the outermost command expect this one to be
  // no longer counted.
  lowerCounter(commandActivity().commandDepth);
  bool refresh = false;
  if (actOnCommandEnd(family, refresh) == EndSteps::kSkipClosing) return;
  closeCommandEnd(family, refresh);
}

void CommandWatcher::commandCancelled(const char* commandName) { commandStopped(commandName, true); }

void CommandWatcher::commandFailed(const char* commandName) { commandStopped(commandName, false); }

void CommandWatcher::expressionWillStart(const char* firstLine) {
  ++commandActivity().commandDepth;
  // The whole line must match exactly; the same call with arguments or in lower case is not
  // caught.
  if (firstLine != nullptr && (std::strcmp(firstLine, "(C:RENDER)") == 0 || std::strcmp(firstLine, "(C:REPLAY)") == 0)) {
    viewState().activateOverlay(0);
  }
}

void CommandWatcher::expressionEnded() {
  CommandActivity& activity = commandActivity();
  lowerCounter(activity.commandDepth);
  // Only the outermost end pays off a refresh that nested commands left behind as overlayStale.
  if (activity.commandDepth > 0) return;
  ViewState& view = viewState();
  if (view.overlayStale == 0) return;
  view.markOverlayStale(0);
  if (view.mode == kHiddenLine) {
    sendHiddenLineRefresh();
    return;
  }
  rebuildDisplayLists();
  flushHostGraphics();
  markProjectionDirty();
  sendOverlayPaint();
}

void CommandWatcher::expressionCancelled() { lowerCounter(commandActivity().commandDepth); }

void CommandWatcher::dwgFileOpened(HxDbDatabase*, const char*) { attachToDrawing(); }

void CommandWatcher::databaseToBeDestroyed(HxDbDatabase* database) {
  // Only noted here: detaching waits for the end of the command that replaces the drawing.
  // Databases other than the current drawing are ignored.
  if (database != nullptr && database == hxdbCurDwg()) commandActivity().drawingGoingAway = 1;
}

void CommandWatcher::beginSave(HxDbDatabase* database, const char* intendedFileName) {
  if (savePreparation != nullptr) savePreparation(database, intendedFileName);
}

void CommandWatcher::sysVarChanged(const char* variableName, int success) {
  if (success == 0 || variableName == nullptr || std::strcmp(variableName, "TILEMODE") != 0) return;
  refreshLayerCache();
  markProjectionDirty();
  // Only a mark: the repaint comes with a later outermost command or expression end.
  viewState().markOverlayStale(1);
}

void TransactionWatcher::transactionStarted(int) { commandActivity().noTransactionOpen = 0; }

void TransactionWatcher::transactionAborted(int) { commandActivity().noTransactionOpen = 1; }

// The ordinary end of a nested transaction leaves the flag alone; this notice comes for the
// outermost one.
void TransactionWatcher::endCalledOnOutermostTransaction(int) { commandActivity().noTransactionOpen = 1; }

void installWatchers() {
  // Objects that exist already are kept. Without an editor or a transaction manager the matching
  // watcher is made but attached to nothing.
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
  // Each watcher is detached before it is deleted, as the host would otherwise go on calling a
  // destroyed object.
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

// Passing null switches the save hook off again, as beginSave() checks for it.
void setSavePreparation(SavePreparation preparation) { savePreparation = preparation; }

}  // namespace zentrix
