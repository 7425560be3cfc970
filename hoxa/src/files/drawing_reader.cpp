// Reading a drawing file of either kind into a new database.
#include <cctype>
#include <cstring>
#include <string_view>

#include "files/atomic_file.h"
#include "files/native_format.h"
#include "files/native_reader.h"
#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/host/dxf_import.h"
#include "import/dxf_to_database.h"

namespace {

// Applies to reading by path only. At 512 MiB it is half of kMaxNativeFileBytes, so it is the
// limit that a native file opened by path meets first.
constexpr size_t kMaxDrawingFileBytes = size_t{512} << 20;

bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// An ASCII DXF file opens with a group code (usually 0, or 999 for a
// comment) on a line of its own.
bool looksLikeAsciiDxf(std::string_view text) {
  // A UTF-8 byte order mark would otherwise stand before the first digit and make the test fail.
  // Taking substr from 0 is valid for texts shorter than three bytes too.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  size_t digits = 0;
  if (i < text.size() && text[i] == '-') ++i;
  // At most six digits are taken, so a seventh is left standing where the line end should be:
  // "1234567" and a line feed do not pass as a group code.
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 6) {
    ++i;
    ++digits;
  }
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
  // The line feed is not among the blanks skipped just above because it must still be found here.
  // "  0\r\nSECTION" passes with one digit, "0 SECTION" stops at the S and fails, and a text that
  // ends right after its digits fails too.
  return digits > 0 && i < text.size() && text[i] == '\n';
}

}  // namespace

// The tests run from the most exact mark to the loosest: native magic, binary DXF sentinel, then a
// guess from the first line. Only the start of the data is looked at, so a format returned here
// does not mean that the rest can be read.
HxDrawingFormat hxfileDetectFormat(const void* data, size_t size) {
  if (data == nullptr) return HxDrawingFormat::kUnknown;
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (hoxa::files::hasNativeMagic(bytes, size)) return HxDrawingFormat::kNative;
  std::string_view text(static_cast<const char*>(data), size);
  const std::string_view head = text.substr(0, 32);
  // Searched for within the first 32 bytes and not expected at offset 0, since the sentinel has a
  // product name before these words.
  if (head.find("Binary DXF\r\n\x1A") != std::string_view::npos) return HxDrawingFormat::kBinaryDxf;
  if (looksLikeAsciiDxf(text.substr(0, 256))) return HxDrawingFormat::kDxf;
  return HxDrawingFormat::kUnknown;
}

// Picks the reader by the detected format and hands the new database to the caller, or gives
// nullptr with the name and the cause in error. The report is reset first, so nothing from an
// earlier read stays in it, but it may be partly filled when the read fails.
std::unique_ptr<HxDbDatabase> hxfileReadDrawingBytes(const void* data, size_t size, const char* name,
                                                     const HxDrawingReadOptions& options,
                                                     HxDrawingReadReport* report, std::string* error) {
  HxDrawingReadReport local;
  HxDrawingReadReport& out = report != nullptr ? *report : local;
  out = HxDrawingReadReport{};
  const std::string shown = name != nullptr ? name : "the drawing";
  out.format = hxfileDetectFormat(data, size);
  switch (out.format) {
    case HxDrawingFormat::kNative: {
      // decodeNativeDrawing refuses a database that already holds objects, so this one has to
      // start out empty.
      auto database = std::make_unique<HxDbDatabase>(false);
      hoxa::files::NativeReadOptions native;
      native.beforeModuleObjects = options.beforeModuleObjects;
      native.deferModuleObjects = options.deferModuleObjects;
      hoxa::files::NativeReadReport nativeReport;
      std::string message;
      if (!hoxa::files::decodeNativeDrawing(static_cast<const uint8_t*>(data), size, *database, native,
                                            &nativeReport, &message)) {
        fail(error, shown + ": " + message);
        return nullptr;
      }
      out.warnings = std::move(nativeReport.warnings);
      out.readModuleObjects = std::move(nativeReport.readModuleObjects);
      for (const auto& cls : nativeReport.classes) {
        // Entries are merged by name: a class listed twice in the file, with 3 and 4 objects, is
        // reported once with 7.
        auto& count = out.classes[cls.className];
        count.application = cls.application;
        count.objects += cls.objects;
        count.registered = cls.registered;
      }
      return database;
    }
    case HxDrawingFormat::kDxf: {
      hoxa::dxf::ReadLimits limits;
      limits.recoverTruncated = options.recoverTruncated;
      hoxa::dxf::ReadResult read =
          hoxa::dxf::readDxfBuffer(std::string_view(static_cast<const char*>(data), size), limits);
      // Copied before the test of ok, so that the caller learns of a truncation even when the read
      // fails.
      out.truncated = read.truncated;
      out.truncation = read.truncation;
      if (!read.ok) {
        fail(error, shown + ": " + read.message);
        return nullptr;
      }
      auto database = std::make_unique<HxDbDatabase>(true);
      hoxa::import::ImportReport imported;
      std::string message;
      if (!hoxa::import::importDxfDrawing(read.drawing, *database, imported, &message)) {
        fail(error, shown + ": " + message);
        return nullptr;
      }
      out.warnings = std::move(read.warnings);
      if (read.suppressedWarnings > 0) {
        out.warnings.push_back(std::to_string(read.suppressedWarnings) + " more warnings not shown");
      }
      out.warnings.insert(out.warnings.end(), imported.warnings.begin(), imported.warnings.end());
      out.skippedEntities = std::move(imported.skipped);
      return database;
    }
    case HxDrawingFormat::kBinaryDxf:
      fail(error, shown + ": binary DXF is not supported");
      return nullptr;
    case HxDrawingFormat::kUnknown:
      break;
  }
  fail(error, shown + ": not a drawing file (neither a native drawing nor ASCII DXF)");
  return nullptr;
}

std::unique_ptr<HxDbDatabase> hxfileReadDrawing(const char* path, const HxDrawingReadOptions& options,
                                                HxDrawingReadReport* report, std::string* error) {
  // Reset here as well, because the early returns below never reach the reset in
  // hxfileReadDrawingBytes.
  if (report != nullptr) *report = HxDrawingReadReport{};
  if (path == nullptr || *path == '\0') {
    fail(error, "no drawing file given");
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (!hoxa::files::readWholeFile(path, kMaxDrawingFileBytes, bytes, error)) return nullptr;
  return hxfileReadDrawingBytes(bytes.data(), bytes.size(), path, options, report, error);
}
