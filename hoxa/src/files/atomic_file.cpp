#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace hoxa::files {

namespace {

constexpr size_t kChunkBytes = 64 * 1024;

WriteProgressHook& progressHook() {
  static WriteProgressHook hook;
  return hook;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

mode_t modeForNewFile(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes, std::string* error) {
  size_t written = 0;
  while (written < bytes.size()) {
    const size_t chunk = std::min(kChunkBytes, bytes.size() - written);
    size_t done = 0;
    while (done < chunk) {
      const ssize_t n = ::write(fd, bytes.data() + written + done, chunk - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return fail(error, systemError("cannot write"));
      done += static_cast<size_t>(n);
    }
    written += chunk;
    if (progressHook() && !progressHook()(written, bytes.size())) {
      return fail(error, "the save was stopped after " + std::to_string(written) + " bytes");
    }
  }
  return true;
}

}  // namespace

void setWriteProgressHook(WriteProgressHook hook) { progressHook() = std::move(hook); }

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  if (path.empty()) return fail(error, "no file name");
  const std::string folder = folderOf(path);
  std::string temporary = folder + "/." + baseNameOf(path) + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return fail(error, systemError("cannot create a file in " + folder));
  // mkstemp makes the file private; a saved drawing gets the usual mode.
  (void)::fchmod(fd, modeForNewFile(path));
  bool ok = writeAll(fd, bytes, error);
  if (ok && ::fsync(fd) != 0) ok = fail(error, systemError("cannot flush " + temporary));
  if (::close(fd) != 0 && ok) ok = fail(error, systemError("cannot close " + temporary));
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = fail(error, systemError("cannot replace " + path));
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself lasts only once the folder is on the disk too.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

bool readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, std::string* error) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return fail(error, systemError("cannot open " + path));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(error, path + " is not a file");
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return fail(error, path + " is too large (" + std::to_string(info.st_size) + " bytes)");
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return fail(error, systemError("cannot read " + path));
    }
    if (n == 0) break;  // the file shrank meanwhile
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  ::close(fd);
  return true;
}

}  // namespace hoxa::files
