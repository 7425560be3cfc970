#pragma once
// What the host command watcher keeps about the commands running now. The
// overlay's painting and the host-window procedure decide on it; the watcher
// is the only writer.
#include <cstdint>

namespace zentrix {

struct CommandActivity {
  // Host commands and command-language expressions running.
  std::int16_t commandDepth = 0;
  // Module manipulation commands running (rotate, zoom, pan).
  std::int16_t manipulationCount = 0;
  // Host ZOOM or PAN commands running.
  std::int16_t hostZoomPanCount = 0;
  // The watcher switched the host's UCS icon off for a command.
  std::int16_t ucsIconSuppressed = 0;
  std::int16_t noTransactionOpen = 1;
};

CommandActivity& commandActivity();

}  // namespace zentrix
