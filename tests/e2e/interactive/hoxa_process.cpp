#include "hoxa_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void redirect(int descriptor, const std::filesystem::path& path, int flags) {
  const int file = ::open(path.c_str(), flags, 0644);
  if (file >= 0) {
    ::dup2(file, descriptor);
    ::close(file);
  }
}

}  // namespace

HoxaProcess::HoxaProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                         const std::string& display)
    : outputFile_(folder / "stdout.txt"), errorFile_(folder / "stderr.txt") {
  const std::string program = std::string(ZX_BIN_DIR) + "/hoxa";
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  words.push_back("--config");
  words.push_back((folder / "cfg").string());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ != 0) return;
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
  redirect(STDOUT_FILENO, outputFile_, O_WRONLY | O_CREAT | O_TRUNC);
  redirect(STDERR_FILENO, errorFile_, O_WRONLY | O_CREAT | O_TRUNC);
  if (display.empty()) {
    ::unsetenv("DISPLAY");
  } else {
    ::setenv("DISPLAY", display.c_str(), 1);
  }
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

HoxaProcess::~HoxaProcess() {
  if (running()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::string HoxaProcess::output() const { return readFile(outputFile_); }
std::string HoxaProcess::errors() const { return readFile(errorFile_); }

bool HoxaProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  pid_ = -1;
  return false;
}

bool HoxaProcess::waitForOutput(const std::string& text, int patienceMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  for (;;) {
    const bool alive = running();
    if (output().find(text) != std::string::npos) return true;
    if (!alive || std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

int HoxaProcess::waitForExit(int patienceMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  while (running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return status_;
}
