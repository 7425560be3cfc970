#pragma once
// What the host command watcher keeps about the commands running now. The
// overlay's painting, the host-window procedure, the manipulation commands and
// the drawing record decide on it; the watcher is the only writer.
#include <cstdint>

namespace zentrix {

struct CommandActivity {
  // Host commands and command-language expressions running; never below 0.
  std::int16_t commandDepth = 0;
  // Module manipulation commands running (rotate, zoom, pan).
  std::int16_t manipulationCount = 0;
  // Host ZOOM or PAN commands running.
  std::int16_t hostZoomPanCount = 0;
  // An INSERT or XREF runs: the drawing record ignores the entity list it reads.
  std::int32_t insertRunning = 0;
  // The watcher switched the host's UCS icon off for a command, and the value
  // it had before.
  std::int16_t ucsIconSuppressed = 0;
  std::int16_t savedUcsIcon = 0;
  std::int16_t noTransactionOpen = 1;

  // Kept for the watcher's own decisions only.
  // The host announced that the current drawing's database goes away.
  std::int32_t drawingGoingAway = 0;
  std::int32_t overlayHiddenByWatcher = 0;
  // No replay or component-manager command runs.
  std::int32_t replayIdle = 1;
  // No QXMODE or QXREFDIM runs.
  std::int32_t qxModeIdle = 1;
};

CommandActivity& commandActivity();

}  // namespace zentrix
