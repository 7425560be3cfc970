#pragma once
// The hoxa program's command-line options.
#include <cstddef>
#include <string>

struct ProgramOptions {
  std::string scriptFile;   // empty: read the script from standard input
  std::string configFolder; // empty: the user's default
  std::string modulePath = "zentrix.hrx";
  bool loadModule = true;
  int screenWidth = 1024;
  int screenHeight = 768;
  std::string snapshotFile;  // written at exit when set
  std::string drawingFile;
  std::string infoFile;  // --info: print what the drawing holds, and stop
  bool showHelp = false;
  bool interactiveWindow = false;  // after the script, the user drives it in a desktop window
  bool recoverTruncated = false;   // --recover: open what can be read of a cut DXF file
  // --fail-allocation N or N+: refuse the Nth allocation attempt from the
  // start of the session (host memory and operator new), or every one from
  // the Nth on. 0: off.
  std::size_t failAllocation = 0;
  bool failAllocationOnwards = false;
};

// false with a message for a bad option.
bool parseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error);
std::string programUsage();
