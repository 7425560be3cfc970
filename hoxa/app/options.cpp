/*
 * Turns the command line into a ProgramOptions in one left-to-right pass and supplies the usage
 * text. The parser writes into the caller's struct as it goes, so untouched fields keep their
 * defaults and a repeated value option ends with its last value. Two helpers check the values that
 * have a syntax of their own. Parsing stops at the first bad argument; what earlier arguments
 * stored stays in place.
 */
#include "options.h"

#include <cstdlib>

namespace {

// Splits at the first x: "1024x768" gives 1024 and 768, while "x768" and "1024x" are refused. The
// outputs are assigned before the range test, so on false they may already hold the refused size.
bool parseScreenSize(const std::string& text, int& width, int& height) {
  std::size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  std::string w = text.substr(0, x);
  std::string h = text.substr(x + 1);
  // Digits alone are allowed, which rules out signs, spaces and a second x as in "10x20x30". Five
  // digits at most keep atoi well inside int.
  if (w.find_first_not_of("0123456789") != std::string::npos ||
      h.find_first_not_of("0123456789") != std::string::npos || w.size() > 5 || h.size() > 5) {
    return false;
  }
  width = std::atoi(w.c_str());
  height = std::atoi(h.c_str());
  return width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}

// "N" or "N+", N from 1.
bool parseAllocationFault(const std::string& text, std::size_t& n, bool& onwards) {
  // "5+" gives n = 5 with onwards true, "5" the same n with onwards false. A lone "+" leaves no
  // digits and is refused.
  std::string digits = text;
  onwards = !digits.empty() && digits.back() == '+';
  if (onwards) digits.pop_back();
  if (digits.empty() || digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  n = static_cast<std::size_t>(std::strtoull(digits.c_str(), nullptr, 10));
  // Zero is refused because in ProgramOptions it means that the fault is off.
  return n > 0;
}

}  // namespace

std::string programUsage() {
  return "usage: hoxa [options] [drawing]\n"
         "\n"
         "Runs the Hoxa CAD host with its drawing window on an off-screen display.\n"
         "Command-line input comes from a script (one typed line per line, see\n"
         "docs/script.md), or from standard input without --script.\n"
         "\n"
         "options:\n"
         "  --script FILE    read the command-line input from FILE\n"
         "  --config DIR     configuration folder (HOXACFG); created when missing\n"
         "  --module PATH    the extension module to load (default zentrix.hrx)\n"
         "  --no-module      load no module\n"
         "  --screen WxH     size of the display in pixels (default 1024x768)\n"
         "  --snapshot PNG   write the display to PNG at exit\n"
         "  --info FILE      print what the drawing FILE holds (entities by kind,\n"
         "                   layers, blocks, layouts, block references and the\n"
         "                   copies they place, warnings) and stop\n"
         "  --recover        open what can be read of a DXF file cut short before its\n"
         "                   end (by default such a file is refused)\n"
         "  --fail-allocation N, --fail-allocation N+\n"
         "                   refuse the Nth allocation of the session (host memory\n"
         "                   and C++ allocation alike), or every one from the Nth\n"
         "                   on, to see that running out of memory is survived\n"
         "  --window         show the display in an X11 window and take mouse and\n"
         "                   keys from it, after the script, until it is closed;\n"
         "                   without --script nothing is read from standard input\n"
         "  --help           show this text\n";
}

bool parseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    std::string value;
    bool hasInlineValue = false;
    if (argument.rfind("--", 0) == 0) {
      // The first equals sign splits, so "--config=a=b" has the value "a=b". The bare name stays
      // in argument for the comparisons and messages below.
      std::size_t equals = argument.find('=');
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
        argument = argument.substr(0, equals);
        hasInlineValue = true;
      }
    }
    // An inline value wins even when empty, as in "--script=", hence the flag instead of a test of
    // value. Otherwise the next argument is taken, whatever it looks like, and i moves past it so
    // that the loop does not read it again as a drawing.
    auto takeValue = [&]() -> bool {
      if (hasInlineValue) return true;
      if (i + 1 >= argc) {
        error = "option " + argument + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    if (argument == "--help" || argument == "-h") {
      options.showHelp = true;
    } else if (argument == "--no-module") {
      options.loadModule = false;
    } else if (argument == "--window") {
      options.interactiveWindow = true;
    } else if (argument == "--recover") {
      options.recoverTruncated = true;
    } else if (argument == "--script") {
      if (!takeValue()) return false;
      options.scriptFile = value;
    } else if (argument == "--config") {
      if (!takeValue()) return false;
      options.configFolder = value;
    } else if (argument == "--module") {
      if (!takeValue()) return false;
      options.modulePath = value;
    } else if (argument == "--info") {
      if (!takeValue()) return false;
      options.infoFile = value;
    } else if (argument == "--fail-allocation") {
      if (!takeValue()) return false;
      if (!parseAllocationFault(value, options.failAllocation, options.failAllocationOnwards)) {
        error = "bad allocation number " + value + " (N or N+, N from 1)";
        return false;
      }
    } else if (argument == "--snapshot") {
      if (!takeValue()) return false;
      options.snapshotFile = value;
    } else if (argument == "--screen") {
      if (!takeValue()) return false;
      if (!parseScreenSize(value, options.screenWidth, options.screenHeight)) {
        error = "bad screen size " + value + " (WIDTHxHEIGHT, 64 to 8192 pixels each)";
        return false;
      }
    } else if (!argument.empty() && argument[0] == '-') {
      error = "unknown option " + argument;
      return false;
    } else if (options.drawingFile.empty()) {
      options.drawingFile = argument;
    } else {
      error = "only one drawing can be given (" + options.drawingFile + ", " + argument + ")";
      return false;
    }
    // Refuses "--window=1" and the like. -h is not listed because the split above needs two
    // dashes.
    if (hasInlineValue && (argument == "--help" || argument == "--no-module" || argument == "--window" ||
                           argument == "--recover")) {
      error = "option " + argument + " takes no value";
      return false;
    }
  }
  return true;
}
