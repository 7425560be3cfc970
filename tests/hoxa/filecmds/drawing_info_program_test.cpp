// hoxa --info as a process: what a drawing holds, and a clear refusal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/test_paths.h"

namespace {

// Runs the hoxa program through the shell and checks what it prints and which exit code it
// returns. The tests call runHoxa, which collects standard output and standard error in one
// string, so a refusal can be searched for in the same way as a summary. An exitCode of -1 means
// that the pipe could not be opened or the command did not end by a normal exit. A cut drawing is
// tried with and without --recover, both for --info and for a session.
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
  // The output is read to its end before pclose waits, so a program that prints more than the pipe
  // holds cannot block for ever.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(DrawingInfoProgram, PrintsEntitiesTablesLayoutsAndWarnings) {
  const ProgramRun run = runHoxa("--info " + zxtest::sharedDir() + "/dxf/gdal__assorted.dxf");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The line break after the ELLIPSE count pins the whole number: 2 is accepted, 20 is not.
  for (const char* expected : {"(ASCII DXF)", "model space: ", "  ELLIPSE                  2\n", "paper space: 1 entities",
                               "blocks: 7 entities", "layers: ", "block definitions: ", "layouts: ", "  Model\n",
                               "warnings: ", "bad integer '256QSW'"}) {
    EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
  }
}

TEST(DrawingInfoProgram, KindsLeftOutAreListedWithTheirSpace) {
  const ProgramRun run = runHoxa("--info " + zxtest::sharedDir() + "/dxf/gdal__3d.dxf");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // One kind gets a line per space that holds it, here one in the blocks and one in the model.
  EXPECT_NE(run.output.find("not imported:\n  3DSOLID                  1 (blocks)\n  3DSOLID                  1 (model)"),
            std::string::npos)
      << run.output;
}

TEST(DrawingInfoProgram, RefusesWhatIsNoDrawing) {
  const ProgramRun run = runHoxa("--info " + zxtest::sourceDir() + "/README.md");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("not a drawing file"), std::string::npos) << run.output;
}

// A drawing cut short is refused, by --info and by a session started on it,
// unless --recover asks for what can be read.
TEST(DrawingInfoProgram, CutDrawingNeedsRecover) {
  const std::string folder = ::testing::TempDir();
  const std::string cut = folder + "/cut_for_info.dxf";
  const std::string script = folder + "/cut_for_info.hxs";
  std::ofstream(cut) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n11\n5\n0\nCIRCLE\n40\n";
  std::ofstream(script) << "";

  const ProgramRun refused = runHoxa("--info " + cut);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.output.find("line 13: group code 40 has no value (truncated file?)"), std::string::npos)
      << refused.output;
  EXPECT_NE(refused.output.find("--recover reads what can be read of it"), std::string::npos) << refused.output;

  const ProgramRun recovered = runHoxa("--recover --info " + cut);
  ASSERT_EQ(recovered.exitCode, 0) << recovered.output;
  EXPECT_NE(recovered.output.find("recovered: the file is cut short at line 13:"), std::string::npos)
      << recovered.output;
  EXPECT_NE(recovered.output.find("  LINE                     1\n"), std::string::npos) << recovered.output;

  const ProgramRun session = runHoxa("--no-module --script " + script + " " + cut);
  EXPECT_NE(session.exitCode, 0);
  EXPECT_NE(session.output.find("cannot open drawing"), std::string::npos) << session.output;
  EXPECT_NE(session.output.find("--recover opens what can be read of it"), std::string::npos) << session.output;

  const ProgramRun recovering = runHoxa("--recover --no-module --script " + script + " " + cut);
  EXPECT_EQ(recovering.exitCode, 0) << recovering.output;
  EXPECT_NE(recovering.output.find("is cut short at line 13"), std::string::npos) << recovering.output;
}

}  // namespace
