/*
 * Saves the screen, or a part of it, as an RGB PNG file. The area is clipped to the screen, its
 * pixels are unpacked to three bytes each, and the encoder writes them to a temporary file that is
 * renamed to the target only once it is complete. A failure therefore leaves an existing target as
 * it was, removes the temporary file and describes the cause in `error` if the caller passed one.
 */
#include "screen/png_snapshot.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "internal/layers.h"
#include "platform/screen.h"
#include "screen/framebuffer.h"

namespace pf::scr {

namespace {

void report(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

// "shots/a.png" gives "shots", "/a.png" gives "/" and a bare "a.png" gives ".".
std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool writeRgbPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                 std::string* error) {
  // The temporary name is built from the last part of the path, so that part must not be empty.
  if (path.empty() || path.back() == '/') {
    report(error, "no file name in '" + path + "'");
    return false;
  }
  // The encoder reads rows by width and height alone, so the buffer must hold exactly three bytes
  // per pixel: 12 for a 2 by 2 picture.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    report(error, "nothing to write");
    return false;
  }
  // The temporary file lies in the target's folder so the rename cannot
  // cross file systems.
  std::string temp = folderOf(path) + "/." + path.substr(path.find_last_of('/') + 1) + ".XXXXXX";
  // Replaces the X characters in `temp` itself, so from here on it holds the real name that unlink
  // and rename need.
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    report(error, "cannot create a file beside '" + path + "': " + std::strerror(errno));
    return false;
  }
  // mkstemp creates the file for its owner only; this lets other users read it.
  fchmod(fd, 0644);  // a snapshot, not a secret
  FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    report(error, std::string("cannot open the temporary file: ") + std::strerror(errno));
    // The descriptor is still ours when fdopen fails. Once it succeeds, fclose closes both.
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The row stride of 0 tells libpng that the rows follow each other without padding.
  const bool encoded = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
  const std::string encodeMessage = image.message;
  png_image_free(&image);
  // fflush hands the buffered bytes to the system and fsync then waits for the disk, in that
  // order. Both come before the rename so that the target's name does not go to a half-written
  // file.
  const bool flushed = encoded && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const int flushErrno = errno;
  // Closed even after a failed write, so the descriptor is not leaked, and its result counts
  // because closing can report a write error too.
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !flushed || !closed) {
    unlink(temp.c_str());
    report(error, !encoded ? "PNG encoding failed: " + encodeMessage
                           : std::string("cannot write '") + path + "': " + std::strerror(flushErrno));
    return false;
  }
  // Replaces an existing target in one step: a reader finds either the old picture or the whole
  // new one.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    report(error, "cannot replace '" + path + "': " + std::strerror(errno));
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace pf::scr

bool pfScreenSavePngArea(const std::string& path, const RECT& area, std::string* error) {
  // An area partly off the screen is cut down, so the picture can be smaller than the caller asked
  // for.
  const RECT r = pf::intersectRects(area, pf::scr::screenBounds());
  if (pf::rectEmpty(r)) {
    if (error != nullptr) *error = "the area lies outside the screen";
    return false;
  }
  const std::vector<COLORREF> pixels = pfScreenRegion(r);
  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  for (COLORREF c : pixels) {
    // A COLORREF has red in its lowest byte; taking the channels one by one gives the red, green,
    // blue order the encoder expects and drops the top byte.
    rgb.push_back(GetRValue(c));
    rgb.push_back(GetGValue(c));
    rgb.push_back(GetBValue(c));
  }
  return pf::scr::writeRgbPng(path, r.right - r.left, r.bottom - r.top, rgb, error);
}

bool pfScreenSavePng(const std::string& path, std::string* error) {
  return pfScreenSavePngArea(path, pf::scr::screenBounds(), error);
}
