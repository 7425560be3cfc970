// Private profile files on disk: reading a key into a bounded buffer and
// rewriting a file atomically (temporary file beside it, then rename).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/profile.h"
#include "resources/profile_text.h"

namespace {

// Profile files are small; a larger file is treated as unreadable rather than
// read into memory whole.
constexpr std::size_t kMaxProfileBytes = 4u << 20;

enum class ReadResult { Read, Missing, Failed };

ReadResult readWholeFile(const char* fileName, std::string& content) {
  content.clear();
  std::FILE* file = std::fopen(fileName, "rb");
  if (file == nullptr) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  char chunk[8192];
  bool ok = true;
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
    if (got > 0) {
      if (content.size() + got > kMaxProfileBytes) {
        ok = false;
        break;
      }
      content.append(chunk, got);
    }
    if (got < sizeof chunk) {
      ok = std::ferror(file) == 0;
      break;
    }
  }
  std::fclose(file);
  return ok ? ReadResult::Read : ReadResult::Failed;
}

bool writeAll(int fd, const std::string& content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Either the whole new content is in place under `fileName`, or the old file
// is untouched.
bool replaceFile(const std::string& fileName, const std::string& content) {
  std::string tempName = fileName + ".XXXXXX";
  const int fd = mkstemp(tempName.data());
  if (fd < 0) return false;
  struct stat old {};
  const mode_t mode = ::stat(fileName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  bool ok = writeAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = std::rename(tempName.c_str(), fileName.c_str()) == 0;
  if (!ok) ::unlink(tempName.c_str());
  return ok;
}

bool hasLineBreak(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

DWORD copyBounded(const std::string& text, char* buffer, DWORD size) {
  // Text after an embedded NUL could not be told apart from the terminator.
  const std::size_t length = std::min<std::size_t>(std::strlen(text.c_str()), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}

}  // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* buffer, DWORD size, const char* fileName) {
  if (buffer == nullptr || size == 0) return 0;
  const std::string fallback = defaultValue != nullptr ? defaultValue : "";
  if (section == nullptr || key == nullptr || fileName == nullptr || fileName[0] == '\0')
    return copyBounded(fallback, buffer, size);
  std::string content;
  if (readWholeFile(fileName, content) != ReadResult::Read) return copyBounded(fallback, buffer, size);
  const std::optional<std::string> value = pf::profile::findValue(content, section, key);
  return copyBounded(value ? *value : fallback, buffer, size);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
  if (section == nullptr || fileName == nullptr || fileName[0] == '\0') return FALSE;
  // Names or values that would break the line structure cannot be written
  // so that they read back the same.
  const std::string_view sectionName = pf::profile::trimmed(section);
  if (sectionName.empty() || hasLineBreak(section) || sectionName.find(']') != std::string_view::npos)
    return FALSE;
  if (key != nullptr) {
    const std::string_view keyName = pf::profile::trimmed(key);
    if (keyName.empty() || hasLineBreak(key) || keyName.find('=') != std::string_view::npos ||
        keyName.front() == ';' || keyName.front() == '[')
      return FALSE;
  }
  if (value != nullptr && hasLineBreak(value)) return FALSE;

  std::string content;
  const ReadResult read = readWholeFile(fileName, content);
  if (read == ReadResult::Failed) return FALSE;
  std::string updated;
  if (key == nullptr) {
    updated = pf::profile::withoutSection(content, section);
  } else if (value == nullptr) {
    updated = pf::profile::withoutKey(content, section, key);
  } else {
    updated = pf::profile::withValue(content, section, key, value);
  }
  if (read == ReadResult::Read && updated == content) return TRUE;
  if (updated.size() > kMaxProfileBytes) return FALSE;
  return replaceFile(fileName, updated) ? TRUE : FALSE;
}
