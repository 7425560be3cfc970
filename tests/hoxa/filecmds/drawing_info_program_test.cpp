// hoxa --info as a process: what a drawing holds, and a clear refusal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/test_paths.h"

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

ProgramRun runHoxa(const std::string& arguments) {
  ProgramRun run;
  const std::string command = zxtest::binDir() + "/hoxa " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(DrawingInfoProgram, PrintsEntitiesTablesLayoutsAndWarnings) {
  const ProgramRun run = runHoxa("--info " + zxtest::sharedDir() + "/dxf/gdal__assorted.dxf");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* expected : {"(ASCII DXF)", "model space: ", "  ELLIPSE                  2\n", "paper space: 1 entities",
                               "blocks: 7 entities", "layers: ", "block definitions: ", "layouts: ", "  Model\n",
                               "warnings: ", "bad integer '256QSW'"}) {
    EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
  }
}

TEST(DrawingInfoProgram, KindsLeftOutAreListedWithTheirSpace) {
  const ProgramRun run = runHoxa("--info " + zxtest::sharedDir() + "/dxf/gdal__3d.dxf");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("not imported:\n  3DSOLID                  1 (blocks)\n  3DSOLID                  1 (model)"),
            std::string::npos)
      << run.output;
}

TEST(DrawingInfoProgram, RefusesWhatIsNoDrawing) {
  const ProgramRun run = runHoxa("--info " + zxtest::sourceDir() + "/README.md");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("not a drawing file"), std::string::npos) << run.output;
}

}  // namespace
