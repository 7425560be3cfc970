#include "files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

// Temporary files are named ".NAME.hoxa-save-XXXXXX" beside the file they
// replace, a name no user file is likely to have, since stale ones are removed.
std::string temporaryPrefixOf(const std::string& path) { return "." + baseNameOf(path) + ".hoxa-save-"; }
constexpr size_t kTemporarySuffixLength = 6;

// A save that was killed leaves its temporary file behind. A writer holds a
// lock on its temporary file while it works, and the system drops the lock of
// a process that died, so a temporary file that can be locked is stale.
void removeStaleTemporaries(const std::string& folder, const std::string& path, const std::string& own) {
  // Closed however the scan ends: the names it builds may be refused storage.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
  if (dir == nullptr) return;
  const std::string prefix = temporaryPrefixOf(path);
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string candidate = folder + "/" + name;
    if (candidate == own) continue;
    const int fd = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(candidate.c_str());
    }
    ::close(fd);
  }
}

// The rename lasts only once the folder is on the disk too. Folders that
// cannot be flushed at all (EINVAL) give no durability to report on.
bool syncFolder(const std::string& folder, std::string* error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return fail(error, systemError("the file was replaced, but its folder cannot be opened to flush it: " + folder));
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  // The message is made once the folder is closed, as making it may be
  // refused storage; the cause is kept across the close.
  const int cause = errno;
  ::close(fd);
  if (ok) return true;
  errno = cause;
  return fail(error, systemError("the file was replaced, but its folder could not be flushed to the disk: " + folder));
}

}  // namespace

void setWriteProgressHook(WriteProgressHook hook) { progressHook() = std::move(hook); }

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  if (path.empty()) return fail(error, "no file name");
  const std::string folder = folderOf(path);
  std::string temporary = folder + "/" + temporaryPrefixOf(path) + std::string(kTemporarySuffixLength, 'X');
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return fail(error, systemError("cannot create a file in " + folder));
  // Held until the file is renamed or removed: the mark of a live writer.
  (void)::flock(fd, LOCK_EX);
  removeStaleTemporaries(folder, path, temporary);
  // mkstemp makes the file private; a saved drawing gets the usual mode.
  (void)::fchmod(fd, modeForNewFile(path));
  bool ok = writeAll(fd, bytes, error);
  if (ok && ::fsync(fd) != 0) ok = fail(error, systemError("cannot flush " + temporary));
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = fail(error, systemError("cannot replace " + path));
  if (!ok) ::unlink(temporary.c_str());
  if (::close(fd) != 0 && ok) ok = fail(error, systemError("cannot close " + path));
  if (!ok) return false;
  return syncFolder(folder, error);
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
