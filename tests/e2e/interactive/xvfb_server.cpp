/*
 * Launches Xvfb as a child process and keeps it until the object is destroyed. The child reports
 * its display number through a pipe, which the parent reads byte by byte to build the display
 * name. The destructor terminates and reaps the child, even after a start that got no number.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

constexpr int kStartPatienceMs = 20000;

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty PATH entry stands for the current directory.
    const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

}  // namespace

bool XvfbServer::start(std::string& why) {
  const std::string program = findProgram("Xvfb");
  if (program.empty()) {
    why = "Xvfb is not installed";
    return false;
  }
  int ready[2];
  if (::pipe(ready) != 0) {
    why = "no pipe for Xvfb";
    return false;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(ready[0]);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
    }
    const std::string fd = std::to_string(ready[1]);
    ::execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
            "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  if (pid_ < 0) {
    ::close(ready[0]);
    why = "cannot start Xvfb";
    return false;
  }
  // Xvfb writes its display number once it takes connections.
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  // The limit applies to each byte. If the child exits early, read returns 0 because the parent
  // closed its own write end, so the loop ends at once.
  while (::poll(&wait, 1, kStartPatienceMs) > 0) {
    char c;
    if (::read(ready[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  ::close(ready[0]);
  if (number.empty()) {
    why = "Xvfb did not start";
    return false;
  }
  display_ = ":" + number;
  return true;
}

XvfbServer::~XvfbServer() {
  // pid_ is -1 without a child, and kill(-1) would signal every process this user may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}
