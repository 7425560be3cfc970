// The Hoxa host program: the drawing window on the platform's display, the
// extension module, and command-line input from a script.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/host/allocation_faults.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/editor.h"
#include "hoxa/memory.h"
#include "hoxa/module_loader.h"
#include "interactive_window.h"
#include "drawing_info.h"
#include "options.h"
#include "platform/platform.h"
#include "script_reader.h"
#include "script_runner.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitScriptFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitOutOfMemory = 3;

void echoToStandardOutput(const char* text, size_t length) {
  std::fwrite(text, 1, length, stdout);
  std::fflush(stdout);
}

std::string programFolder(const char* argv0) {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) program = fs::absolute(argv0, error);
  return program.parent_path().string();
}

// A path the user gave that exists here is made absolute, so that the
// platform's loader does not look for it beside the program instead.
std::string resolveModulePath(const std::string& path) {
  std::error_code error;
  if (path.find('/') != std::string::npos || fs::is_regular_file(path, error)) {
    if (fs::exists(path, error)) return fs::absolute(path, error).lexically_normal().string();
  }
  return path;
}

ScriptRunner::StepSource stepsFromFile(std::vector<ScriptStep> steps) {
  auto shared = std::make_shared<std::vector<ScriptStep>>(std::move(steps));
  auto next = std::make_shared<std::size_t>(0);
  return [shared, next](ScriptStep& step, ScriptError&) {
    if (*next >= shared->size()) return false;
    step = (*shared)[(*next)++];
    return true;
  };
}

ScriptRunner::StepSource stepsFromStandardInput() {
  auto lineNumber = std::make_shared<int>(0);
  return [lineNumber](ScriptStep& step, ScriptError& error) {
    std::string line;
    while (std::getline(std::cin, line)) {
      ++*lineNumber;
      std::optional<ScriptStep> parsed;
      std::string message;
      if (!readScriptLine(line, *lineNumber, parsed, message)) {
        error.line = *lineNumber;
        error.message = message;
        return false;
      }
      if (parsed) {
        step = std::move(*parsed);
        return true;
      }
    }
    return false;
  };
}

bool loadScriptFile(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read script " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ScriptError scriptError;
  if (!readScript(text.str(), steps, scriptError)) {
    error = path + ":" + std::to_string(scriptError.line) + ": " + scriptError.message;
    return false;
  }
  return true;
}

// Entry messages 3 and 4 to the module as the file commands replace the drawing.
class ModuleDrawings : public HxDrawingListener {
 public:
  explicit ModuleDrawings(HxModule* module) : module_(module) {}
  void drawingLoaded(HxDbDatabase* database) override {
    if (module_ != nullptr) module_->drawingLoaded(database);
  }
  void drawingUnloading(HxDbDatabase* database) override {
    if (module_ != nullptr) module_->drawingUnloading(database);
  }

 private:
  HxModule* module_;
};

int runSession(const ProgramOptions& options, const char* argv0) {
  std::string error;
  if (!options.infoFile.empty()) return printDrawingInfo(options.infoFile, options.recoverTruncated);

  std::vector<ScriptStep> steps;
  if (!options.scriptFile.empty() && !loadScriptFile(options.scriptFile, steps, error)) {
    std::fprintf(stderr, "hoxa: %s\n", error.c_str());
    return kExitScriptFailed;
  }
  if (!options.drawingFile.empty()) {
    std::error_code status;
    if (!fs::is_regular_file(options.drawingFile, status)) {
      std::fprintf(stderr, "hoxa: cannot find drawing %s\n", options.drawingFile.c_str());
      return kExitScriptFailed;
    }
  }

  if (!hxcmdSetConfigFolder(options.configFolder, &error)) {
    std::fprintf(stderr, "hoxa: %s\n", error.c_str());
    return kExitScriptFailed;
  }
  hxcmdSetProgramFolder(programFolder(argv0));
  pfUseVirtualClock(true);
  if (!pfScreenInit(options.screenWidth, options.screenHeight)) {
    std::fprintf(stderr, "hoxa: cannot make a %dx%d display\n", options.screenWidth, options.screenHeight);
    return kExitScriptFailed;
  }
  std::unique_ptr<InteractiveWindow> window;
  if (options.interactiveWindow && !(window = InteractiveWindow::open(error))) {
    std::fprintf(stderr, "hoxa: --window: %s\n", error.c_str());
    return kExitScriptFailed;
  }
  hxcmdSetTextSink(echoToStandardOutput);

  HWND drawingWindow = hxcmdCreateHostWindows(GetModuleHandle(nullptr));
  if (drawingWindow == nullptr) {
    std::fprintf(stderr, "hoxa: cannot create the drawing window\n");
    return kExitScriptFailed;
  }
  pfPumpMessages();

  // A drawing named on the command line is the session's first drawing, read
  // before the module starts, as a host started on a drawing does; the module
  // hears of it with its drawing-loaded message.
  const char* firstDrawing = options.drawingFile.empty() ? nullptr : options.drawingFile.c_str();
  HxDrawingReadReport report;
  if (!hxfileStartSession(firstDrawing, &report, &error, options.recoverTruncated)) {
    std::fprintf(stderr, "hoxa: cannot open drawing %s: %s\n", options.drawingFile.c_str(), error.c_str());
    if (!options.recoverTruncated && report.truncated) {
      std::fprintf(stderr, "hoxa: --recover opens what can be read of it\n");
    }
    hxcmdDestroyHostWindows();
    return kExitScriptFailed;
  }
  if (report.truncated) {
    std::fprintf(stderr, "hoxa: %s is cut short at %s; what was read before it is opened\n",
                 options.drawingFile.c_str(), report.truncation.c_str());
  }

  std::unique_ptr<HxModule> module;
  if (options.loadModule) {
    std::string path = resolveModulePath(options.modulePath);
    module.reset(HxModule::load(path.c_str(), &error));
    if (!module) {
      std::fprintf(stderr, "hoxa: %s\n", error.c_str());
      hxfileEndSession();
      hxcmdDestroyHostWindows();
      return kExitScriptFailed;
    }
    module->initialize();
  }
  // Now that the module has registered its classes, its objects in the
  // drawing can be made.
  hxfileReadSessionModuleObjects(&report.warnings);
  if (!report.warnings.empty()) {
    std::fprintf(stderr, "hoxa: %zu warnings while reading %s (hoxa --info lists them)\n", report.warnings.size(),
                 options.drawingFile.c_str());
  }
  if (module) module->drawingLoaded(hxfileSessionDrawing());
  ModuleDrawings moduleDrawings(module.get());
  hxfileAddDrawingListener(&moduleDrawings);
  pfPumpMessages();
  hxcmdShowCommandPrompt();

  const std::string scriptName = options.scriptFile.empty() ? "<stdin>" : options.scriptFile;
  const bool readStandardInput = options.scriptFile.empty() && !window;
  ScriptRunner runner(scriptName, readStandardInput ? stepsFromStandardInput() : stepsFromFile(steps));
  // A prompt the script leaves waiting is answered in the window.
  hxcmdSetInputFeeder([&runner, &window] { return runner.step() || (window && !runner.failed() && window->step()); });
  hxcmdSetScriptActive(true);
  while (!hxfileQuitRequested() && runner.step()) pfPumpMessages();
  pfPumpMessages();
  hxcmdSetScriptActive(false);
  hxcmdSetInputFeeder(nullptr);
  if (window && !runner.failed() && !hxfileQuitRequested()) window->run();

  int exitCode = 0;
  if (runner.failed()) {
    std::fprintf(stderr, "\nhoxa: %s\n", runner.error().c_str());
    exitCode = kExitScriptFailed;
  }
  if (!options.snapshotFile.empty() && !pfScreenSavePng(options.snapshotFile, &error)) {
    std::fprintf(stderr, "hoxa: cannot write %s: %s\n", options.snapshotFile.c_str(), error.c_str());
    exitCode = kExitScriptFailed;
  }

  // QUIT and END announce the quit themselves.
  if (HxEditor* editor = hxedEditor(); editor != nullptr && !hxfileQuitRequested()) editor->fireBeginQuit();
  // The drawing goes while the modules are still loaded: objects of their
  // classes in it are destroyed by their own code, which unloading unmaps.
  hxfileEndSession();
  hxfileRemoveDrawingListener(&moduleDrawings);
  module.reset();
  hxcmdDestroyHostWindows();
  std::fputc('\n', stdout);
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  ProgramOptions options;
  std::string error;
  if (!parseProgramOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "hoxa: %s\n%s", error.c_str(), programUsage().c_str());
    return kExitUsage;
  }
  if (options.showHelp) {
    std::fputs(programUsage().c_str(), stdout);
    return 0;
  }
  if (options.failAllocation > 0) {
    if (options.failAllocationOnwards) {
      hoxa_memoryFailFrom(options.failAllocation);
    } else {
      hoxa_memoryFailNth(options.failAllocation);
    }
  }
  int exitCode = kExitOutOfMemory;
  try {
    exitCode = runSession(options, argv[0]);
  } catch (const std::bad_alloc&) {
    // What could not go on for want of storage has been unwound; nothing
    // more can be asked of the session.
    std::fputs("\nhoxa: out of memory; the session ends\n", stderr);
  }
  if (options.failAllocation > 0) {
    // What is left to do at exit (static destructors) is not part of the test.
    hoxa_memoryResetFaults();
    std::fprintf(stderr, "hoxa: %zu of %zu allocation attempts refused\n", hoxa_memoryStats().refusedAllocations,
                 hxmemAllocationAttempts());
  }
  return exitCode;
}
