// DXF drawings from arbitrary bytes, imported into the host's database and
// shown whole by the module, shaded and with hidden lines, on a small
// screen: a refusal or a frame, never a crash or a hang. The host, its
// windows and the module (zentrix.hrx beside this program) start once; each
// input is opened, selected, rendered, hidden and let go as a drawing the
// user opens and closes.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/host/testing.h"
#include "hoxa/module_loader.h"
#include "platform/platform.h"

namespace {

constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 120;
constexpr int kSettleMs = 250;
// Larger inputs add nothing a fuzzer finds but time.
constexpr std::size_t kMaxInputBytes = 64 * 1024;

std::vector<std::string> answers;

void settle() {
  pfPumpMessages();
  pfAdvanceClock(kSettleMs);
  pfPumpMessages();
}

void run(const std::string& command, std::vector<std::string> commandAnswers = {}) {
  answers = std::move(commandAnswers);
  hxcmdTypeText((command + "\n").c_str());
  settle();
  answers.clear();
}

std::string programFolder() {
  char path[PATH_MAX] = {};
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  return std::filesystem::path(std::string(path, static_cast<std::size_t>(length))).parent_path().string();
}

struct Host {
  static inline HxModule* module = nullptr;

  Host() {
    const std::filesystem::path config = std::filesystem::temp_directory_path() / ("hoxa_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(config);
    pfUseVirtualClock(true);
    if (!pfScreenInit(kScreenWidth, kScreenHeight)) __builtin_trap();
    hxcmdSetConfigFolder(config.string());
    if (hxcmdCreateHostWindows(nullptr) == nullptr) __builtin_trap();
    hxcmdSetInputFeeder([] {
      if (answers.empty()) return false;
      hxcmdTypeText((answers.front() + "\n").c_str());
      answers.erase(answers.begin());
      return true;
    });
    std::string error;
    module = HxModule::load((programFolder() + "/zentrix.hrx").c_str(), &error);
    if (module == nullptr) __builtin_trap();
    module->initialize();
    settle();
  }
};

// The module goes before the host's own statics do, as when the host
// program ends; left to the end of the process it would let go of selection
// sets the host has destroyed already. Registered once the first drawing
// has been shown, after the statics it needs were made.
void unloadAtExit() {
  static const bool registered = std::atexit([] {
    delete Host::module;
    Host::module = nullptr;
    hxcmdSetInputFeeder(nullptr);
    hxcmdDestroyHostWindows();
  }) == 0;
  (void)registered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInputBytes || hxfileDetectFormat(data, size) != HxDrawingFormat::kDxf) return 0;
  static Host host;
  std::string error;
  std::unique_ptr<HxDbDatabase> drawing = hxfileReadDrawingBytes(data, size, "fuzz.dxf", {}, nullptr, &error);
  if (!drawing) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  hxdbSetCurDwg(drawing.get());
  host.module->drawingLoaded(drawing.get());
  settle();
  run("zoom", {"e"});
  run("zxSelect", {"all", ""});
  run("zxRender");
  (void)pfScreenRegion(RECT{0, 0, kScreenWidth, kScreenHeight});
  run("zxHide");
  (void)pfScreenRegion(RECT{0, 0, kScreenWidth, kScreenHeight});
  run("zxWireframe");
  host.module->drawingUnloading(drawing.get());
  hxdbSetCurDwg(nullptr);
  drawing.reset();
  settle();
  unloadAtExit();
  return 0;
}
