// The public entry: reads a file or buffer, and turns every failure into a
// result instead of an exception.
#include "hoxa/host/dxf_import.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "dxf/dxf_diagnostics.h"
#include "dxf/dxf_reader.h"

namespace hoxa::dxf {

namespace {
// The binary form starts with a sentinel line ending in CR LF, SUB, NUL.
bool looksBinary(std::string_view text) {
  constexpr std::string_view kSentinelTail = "Binary DXF\r\n\x1A";
  // The search stays within the opening bytes, so the same words deep inside a text drawing do not
  // make it count as binary.
  constexpr std::size_t kSentinelBytes = 32;
  return text.substr(0, kSentinelBytes).find(kSentinelTail) != std::string_view::npos;
}

ReadResult failure(std::string message) {
  ReadResult result;
  result.message = std::move(message);
  return result;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

// Checks the form and the size before any parsing. The drawing is filled in place inside result,
// so after a failure it may still hold part of the content.
ReadResult readDxfBuffer(std::string_view text, const ReadLimits& limits) {
  if (looksBinary(text)) return failure(atLine(1, "binary DXF is not supported"));
  if (text.size() > limits.maxFileBytes) {
    return failure("the drawing of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                   std::to_string(limits.maxFileBytes) + " bytes");
  }
  ReadResult result;
  Diagnostics diagnostics(limits.maxWarnings);
  try {
    readDrawing(text, limits, diagnostics, result.drawing, result.truncation);
    // Truncation filled without an exception means the recovery was asked for: the result is then
    // both ok and truncated.
    result.truncated = !result.truncation.empty();
    result.ok = true;
  } catch (const FatalError& error) {
    result.message = atLine(error.line, error.message);
    // Reached for a cut file when recovery is off: ok is not set, and the same text serves as
    // message and truncation.
    if (error.truncated) {
      result.truncated = true;
      result.truncation = result.message;
    }
  } catch (const std::bad_alloc&) {
    result.message = "out of memory while reading the drawing";
  }
  // Done after the try block so that the warnings gathered before a failure are delivered too.
  result.warnings = std::move(diagnostics.warnings());
  result.suppressedWarnings = diagnostics.suppressed();
  return result;
}

ReadResult readDxfFile(const std::string& path, const ReadLimits& limits) {
  // Binary mode matters: where text mode translates line ends or stops at SUB, looksBinary would
  // miss its sentinel. The owner closes the file on every return.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return failure("cannot open '" + path + "': " + std::strerror(errno));
  std::string text;
  char buffer[1 << 16];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
    // Tested before appending, so text never grows past the limit; a file of exactly maxFileBytes
    // passes.
    if (text.size() + got > limits.maxFileBytes) {
      return failure("'" + path + "' exceeds the limit of " + std::to_string(limits.maxFileBytes) +
                     " bytes");
    }
    text.append(buffer, got);
  }
  // A read count of zero ends the loop at the end of the file and on an error alike; only ferror
  // tells a failed read from a complete one.
  if (std::ferror(file.get())) return failure("cannot read '" + path + "'");
  return readDxfBuffer(text, limits);
}

}  // namespace hoxa::dxf
