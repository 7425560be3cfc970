// DXF drawings from arbitrary bytes, imported into the host's database and
// shown whole by the module, shaded and with hidden lines, on a small
// screen: a refusal or a frame, never a crash or a hang. The host and its
// windows start once; each input is opened, selected, rendered, hidden and
// let go as a drawing the user opens and closes, with the module
// (zentrix.hrx beside this program) on it.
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

// The platform and the host's windows, made once.
struct Host {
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
  }
};

#if ZX_LIBFUZZER
// Under libFuzzer the module stays loaded for the whole campaign: its
// coverage counters are registered with the fuzzer, which reads them after
// every input, so its library may not be unmapped. At exit the process ends
// before the module's library would let go of its objects, after the host's
// statics are gone.
HxModule* campaignModule() {
  static HxModule* module = [] {
    std::atexit([] { std::_Exit(0); });
    std::string error;
    HxModule* loaded = HxModule::load((programFolder() + "/zentrix.hrx").c_str(), &error);
    if (loaded == nullptr) __builtin_trap();
    loaded->initialize();
    settle();
    return loaded;
  }();
  return module;
}
#else
// Replayed, the module is loaded for each input and unloaded after it, as a
// session does: nothing of it outlives the input, and the leak checker sees
// all of it.
std::unique_ptr<HxModule> loadModule() {
  std::string error;
  std::unique_ptr<HxModule> module(HxModule::load((programFolder() + "/zentrix.hrx").c_str(), &error));
  if (!module) __builtin_trap();
  module->initialize();
  settle();
  return module;
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInputBytes || hxfileDetectFormat(data, size) != HxDrawingFormat::kDxf) return 0;
  static Host host;
  (void)host;
  std::string error;
  std::unique_ptr<HxDbDatabase> drawing = hxfileReadDrawingBytes(data, size, "fuzz.dxf", {}, nullptr, &error);
  if (!drawing) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  hxdbSetCurDwg(drawing.get());
#if ZX_LIBFUZZER
  HxModule* module = campaignModule();
#else
  std::unique_ptr<HxModule> module = loadModule();
#endif
  module->drawingLoaded(drawing.get());
  settle();
  run("zoom", {"e"});
  run("zxSelect", {"all", ""});
  run("zxRender");
  (void)pfScreenRegion(RECT{0, 0, kScreenWidth, kScreenHeight});
  run("zxHide");
  (void)pfScreenRegion(RECT{0, 0, kScreenWidth, kScreenHeight});
  run("zxWireframe");
  module->drawingUnloading(drawing.get());
#if !ZX_LIBFUZZER
  module.reset();
#endif
  hxdbSetCurDwg(nullptr);
  drawing.reset();
  settle();
  return 0;
}
