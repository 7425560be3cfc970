// Whole sessions (open a drawing, select, render, hide, save) with one
// allocation refused, or every one from some point on, through the program's
// --fail-allocation switch: each ends in success or in a clear error, never
// in a crash, a hang, a sanitizer report or a leak (the sanitizer build
// checks leaks at the program's exit).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDrawing =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n39\n2\n"
    "0\nCIRCLE\n8\n0\n10\n5\n20\n5\n30\n0\n40\n3\n39\n1\n"
    "0\nENDSEC\n0\nEOF\n";
constexpr const char* kScript = "zxSelect\nall\n\nzxRender\n@advance 250\nhide\nsaveas\nout.hxd\n";
constexpr const char* kOutOfMemory = "hoxa: out of memory; the session ends";
constexpr int kExitOutOfMemory = 3;
constexpr const char* kNotReadForWantOfStorage = "out of memory while reading the drawing";
constexpr int kExitNotOpened = 1;
constexpr int kNthRunsPerSlice = 6;
constexpr int kOnwardRunsPerSlice = 2;
constexpr int kSlices = 4;

struct Outcome {
  int exitCode = -1;  // -1: ended by a signal
  std::string err;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class AllocationSweep : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("hoxa_sweep_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "small.dxf", std::ios::binary) << kDrawing;
    std::ofstream(folder / "session.hxs", std::ios::binary) << kScript;
  }
  void TearDown() override { fs::remove_all(folder); }

  Outcome session(const std::string& fault) { return run("--script session.hxs --fail-allocation " + fault); }

  Outcome run(const std::string& arguments) {
    fs::remove(folder / "out.hxd");
    const fs::path err = folder / "stderr.txt";
    // A hang is a failure too: timeout ends it with status 124.
    const std::string command = "cd '" + folder.string() + "' && timeout 120 '" + zxtest::binDir() +
                                "/hoxa' --config cfg " + arguments + " small.dxf </dev/null >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = readFile(err);
    return outcome;
  }

  // The attempts a whole session makes, from its last line on standard error.
  size_t attemptsOfASession() {
    const Outcome whole = session("1000000000");
    EXPECT_EQ(whole.exitCode, 0) << whole.err;
    const size_t at = whole.err.find(" of ");
    return at == std::string::npos ? 0 : std::strtoul(whole.err.c_str() + at + 4, nullptr, 10);
  }

  fs::path folder;
};

void expectSuccessOrClearError(const Outcome& outcome) {
  // A drawing that could not be read for want of storage is an error of its own.
  const bool notOpened = outcome.exitCode == kExitNotOpened &&
                         outcome.err.find(kNotReadForWantOfStorage) != std::string::npos;
  EXPECT_TRUE(outcome.exitCode == 0 || outcome.exitCode == kExitOutOfMemory || notOpened) << outcome.err;
  if (outcome.exitCode == kExitOutOfMemory) {
    EXPECT_NE(outcome.err.find(kOutOfMemory), std::string::npos) << outcome.err;
  }
  for (const char* report : {"Sanitizer", "runtime error", "terminate called"}) {
    EXPECT_EQ(outcome.err.find(report), std::string::npos) << outcome.err;
  }
}

TEST_P(AllocationSweep, EveryRefusalEndsInSuccessOrAClearError) {
  const size_t attempts = attemptsOfASession();
  ASSERT_GT(attempts, 1000u);
  // Each slice takes its share of points spread over the whole session.
  const int slice = GetParam();
  const int nthRuns = kNthRunsPerSlice * kSlices;
  for (int i = slice; i < nthRuns; i += kSlices) {
    const size_t n = 1 + attempts * static_cast<size_t>(i) / nthRuns;
    SCOPED_TRACE("--fail-allocation " + std::to_string(n));
    const Outcome outcome = session(std::to_string(n));
    expectSuccessOrClearError(outcome);
    EXPECT_NE(outcome.err.find("hoxa: 1 of "), std::string::npos) << outcome.err;
  }
  const int onwardRuns = kOnwardRunsPerSlice * kSlices;
  for (int i = slice; i < onwardRuns; i += kSlices) {
    const size_t n = 1 + attempts * static_cast<size_t>(i) / onwardRuns;
    SCOPED_TRACE("--fail-allocation " + std::to_string(n) + "+");
    const Outcome outcome = session(std::to_string(n) + "+");
    expectSuccessOrClearError(outcome);
    EXPECT_EQ(outcome.exitCode, kExitOutOfMemory);
  }
}

// Opening a drawing makes the database's first tables and records, where a
// refusal once left an object owned twice; the sweep above lands there by
// chance only, so every third attempt of opening is refused in turn.
TEST_P(AllocationSweep, OpeningADrawingRefusedAnywhereEndsCleanly) {
  std::ofstream(folder / "empty.hxs", std::ios::binary) << "";
  const std::string opening = "--no-module --script empty.hxs --fail-allocation ";
  const Outcome whole = run(opening + "1000000000");
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  const size_t at = whole.err.find(" of ");
  const size_t attempts = at == std::string::npos ? 0 : std::strtoul(whole.err.c_str() + at + 4, nullptr, 10);
  ASSERT_GT(attempts, 100u);
  for (size_t n = 1 + 3 * static_cast<size_t>(GetParam()); n <= attempts; n += 3 * kSlices) {
    for (const std::string& fault : {std::to_string(n), std::to_string(n) + "+"}) {
      SCOPED_TRACE("--fail-allocation " + fault);
      expectSuccessOrClearError(run(opening + fault));
    }
  }
}

// Loading and starting the module (its library, classes, commands, menu and
// settings, and the host objects it reads) once left a library loaded past
// the host's teardown and classes, names and iterators behind; the sweep
// above lands there by chance only, so every fourth attempt of a session
// that only starts and ends is refused in turn.
TEST_P(AllocationSweep, StartingTheModuleRefusedAnywhereEndsCleanly) {
  std::ofstream(folder / "empty.hxs", std::ios::binary) << "";
  const std::string starting = "--script empty.hxs --fail-allocation ";
  const Outcome whole = run(starting + "1000000000");
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  const size_t at = whole.err.find(" of ");
  const size_t attempts = at == std::string::npos ? 0 : std::strtoul(whole.err.c_str() + at + 4, nullptr, 10);
  ASSERT_GT(attempts, 500u);
  for (size_t n = 1 + 4 * static_cast<size_t>(GetParam()); n <= attempts; n += 4 * kSlices) {
    for (const std::string& fault : {std::to_string(n), std::to_string(n) + "+"}) {
      SCOPED_TRACE("--fail-allocation " + fault);
      expectSuccessOrClearError(run(starting + fault));
    }
  }
}

// Showing block references (their definitions walked by the module and by
// the host's own drawing) once left iterators and open records behind when
// refused; the refusals fall where the session selects, renders and hides.
constexpr const char* kBlockDrawing =
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nPOST\n70\n0\n10\n0\n20\n0\n30\n0\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n0\n21\n0\n31\n4\n"
    "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n39\n2\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nPOST\n10\n5\n20\n5\n30\n0\n"
    "0\nINSERT\n8\n0\n2\nPOST\n10\n-5\n20\n5\n30\n0\n41\n2\n42\n2\n43\n2\n0\nENDSEC\n0\nEOF\n";

TEST_P(AllocationSweep, ShowingBlocksRefusedAnywhereEndsCleanly) {
  std::ofstream(folder / "small.dxf", std::ios::binary) << kBlockDrawing;
  std::ofstream(folder / "empty.hxs", std::ios::binary) << "";
  std::ofstream(folder / "show.hxs", std::ios::binary) << "zxSelect\nall\n\nzxRender\n@advance 250\nhide\n";
  auto attemptsOf = [this](const std::string& script) {
    const Outcome whole = run("--script " + script + " --fail-allocation 1000000000");
    EXPECT_EQ(whole.exitCode, 0) << whole.err;
    const size_t at = whole.err.find(" of ");
    return at == std::string::npos ? 0 : std::strtoul(whole.err.c_str() + at + 4, nullptr, 10);
  };
  // Showing comes after opening and starting, which take about half of
  // what a session that only starts and ends asks for.
  const size_t starting = attemptsOf("empty.hxs");
  const size_t showing = attemptsOf("show.hxs");
  ASSERT_GT(showing, starting);
  for (size_t n = starting / 2 + 1 + 5 * static_cast<size_t>(GetParam()); n <= showing; n += 5 * kSlices) {
    for (const std::string& fault : {std::to_string(n), std::to_string(n) + "+"}) {
      SCOPED_TRACE("--fail-allocation " + fault);
      expectSuccessOrClearError(run("--script show.hxs --fail-allocation " + fault));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Slices, AllocationSweep, ::testing::Range(0, kSlices));

}  // namespace
