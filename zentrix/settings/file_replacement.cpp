/*
 * Replaces a file by writing a temporary one beside it and renaming that over the path, so a
 * failure before the rename leaves the old content in place.
 */
#include "zentrix/settings/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace zentrix {
namespace {

// One write may take only part: if 4 of 10 bytes go out, the next round sends the other 6. An
// interrupted call is repeated.
bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool replaceFileContent(const std::string& path, std::string_view content) {
  // The same directory means the same file system, which rename needs.
  std::string pattern = path + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  // The new file is as readable as the one it replaces (or as a new file is).
  struct stat existing {};
  const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  // The data is flushed before the rename gives it the final name.
  bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
  // The close comes first in the test so that it runs even after a failed write.
  written = (::close(fd) == 0) && written;
  if (written && std::rename(name.data(), path.c_str()) == 0) return true;
  ::unlink(name.data());
  return false;
}

}  // namespace zentrix
