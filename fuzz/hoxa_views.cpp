// Bytes for the host's views: the first line is the drawing window's
// background setting as "hoxa.ini" would hold it, the rest is typed into the
// command line (view commands, their prompts, viewports and layouts); then
// the picture is painted, hidden lines included.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/db_faces.h"
#include "hoxa/host/testing.h"
#include "hoxa/view.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMaxInput = 4096;

// Built once and kept for the whole run. The drawing is not rebuilt between inputs, so what one
// input changes in it is there for the next.
struct Host {
  HxDbDatabase* drawing = nullptr;
  HWND window = nullptr;
  std::string iniPath;

  Host() {
    pfUseVirtualClock(true);
    pfScreenInit(320, 240);
    // The process id in the name keeps fuzzing processes that run side by side from writing the
    // same settings file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hoxa_fuzz_views_" + std::to_string(::getpid()));
    hxcmdSetConfigFolder(folder.string());
    iniPath = (folder / "hoxa.ini").string();
    window = hxcmdCreateHostWindows(nullptr);
    drawing = new HxDbDatabase(true);
    hxdbSetCurDwg(drawing);
    HxDbBlockTableRecord* space = nullptr;
    if (hxdbOpenObject(space, drawing->modelSpaceId(), HxDb::kForWrite) == Hoxa::eOk) {
      // Once appended, the entity belongs to the drawing and is only closed; if the append fails
      // it is still ours and must be deleted.
      auto add = [space](HxDbEntity* entity) {
        if (space->appendHxDbEntity(entity) == Hoxa::eOk) {
          entity->close();
        } else {
          delete entity;
        }
      };
      add(new HxDbLine(HxGePoint3d(1, 1, 0), HxGePoint3d(11, 8, 3)));
      add(new HxDbCircle(HxGePoint3d(6, 4.5, 0), HxGeVector3d(0, 1, 1), 2.0));
      add(new HxDbFace(HxGePoint3d(0, 0, 0), HxGePoint3d(4, 0, 0), HxGePoint3d(4, 4, 2), HxGePoint3d(0, 4, 2)));
      // The last two corners coincide, which makes this face a triangle. It falls as z = 1 - y
      // while the face before it rises as z = y / 2, so they cut each other at y = 2/3 and
      // hidden-line removal has a crossing to deal with.
      add(new HxDbFace(HxGePoint3d(0, 0, 1), HxGePoint3d(4, 0, 1), HxGePoint3d(2, 3, -2), HxGePoint3d(2, 3, -2)));
      space->close();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host host;
  if (host.window == nullptr) return 0;
  const std::string input(reinterpret_cast<const char*>(data), std::min(size, kMaxInput));
  const size_t lineEnd = input.find('\n');
  // Without a line feed, lineEnd is npos and the whole input becomes the background, leaving
  // nothing to type.
  const std::string background = input.substr(0, lineEnd);
  WritePrivateProfileString("Drawing Window", "Background", background.c_str(), host.iniPath.c_str());
  hxviewResetForTests();
  hxviewInstall();
  // Prompts take the following lines as a script's would.
  auto rest = std::make_shared<std::string>(lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1));
  // The loop below and the feeder hold separate copies of this lambda. The shared string makes
  // both take from the same remainder, so a line is typed once, by whichever asks first.
  auto typeLine = [rest] {
    if (rest->empty()) return false;
    const size_t end = rest->find('\n');
    const std::string line = rest->substr(0, end);
    // Erasing the line feed too means every call shortens the text, even for an empty line, which
    // types just a Return. That is what ends the loop.
    rest->erase(0, end == std::string::npos ? std::string::npos : end + 1);
    hxcmdTypeText(line.c_str());
    hxcmdTypeCharacter('\r');
    return true;
  };
  hxcmdSetInputFeeder(typeLine);
  // Lines taken here start commands; those a running command's prompt asks for go through the
  // feeder.
  while (typeLine()) {
  }
  hxcmdSetInputFeeder(nullptr);
  hxcmdTypeText("\x1b\x1b");
  // The null rectangle marks the whole client area, so UpdateWindow has something to paint even if
  // the typed lines changed nothing.
  InvalidateRect(host.window, nullptr, FALSE);
  UpdateWindow(host.window);
  hxcmdTypeText("_hide\r");
  UpdateWindow(host.window);
  pfPumpMessages();
  return 0;
}
