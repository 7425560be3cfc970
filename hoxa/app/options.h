#pragma once
// The hoxa program's command-line options.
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
};

// false with a message for a bad option.
bool parseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error);
std::string programUsage();
