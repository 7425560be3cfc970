#pragma once
// The hoxa program running beside the test, on a display of the test's own,
// with its standard output and error collected in files.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class HoxaProcess {
 public:
  // Runs bin/hoxa in `folder` with the arguments, and DISPLAY set to
  // `display` (unset when empty). Standard input is empty.
  HoxaProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
              const std::string& display);
  // Kills it if it is still running.
  ~HoxaProcess();
  HoxaProcess(const HoxaProcess&) = delete;
  HoxaProcess& operator=(const HoxaProcess&) = delete;

  std::string output() const;
  std::string errors() const;
  // Waits until the standard output contains `text` (true) or the program
  // ended or the patience ran out (false).
  bool waitForOutput(const std::string& text, int patienceMs = 20000);
  // The exit status, or -1 when it did not end within the patience (it is
  // then killed) or died of a signal.
  int waitForExit(int patienceMs = 20000);

 private:
  bool running();

  std::filesystem::path outputFile_;
  std::filesystem::path errorFile_;
  pid_t pid_ = -1;
  int status_ = -1;
};
