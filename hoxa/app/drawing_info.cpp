/*
 * Reads one drawing and prints an inventory of it as plain text. The read yields two things: the
 * database, which is boiled down to a summary of counts and names, and a report of how the reading
 * went. The printout draws on both, the summary for what the drawing holds and the report for
 * format, truncation, skipped entities and warnings. Small helpers print the sections that share a
 * layout.
 */
#include "drawing_info.h"

#include <cstdio>
#include <map>
#include <vector>

#include "hoxa/db_block_reference.h"
#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"

namespace {

const char* formatName(HxDrawingFormat format) {
  switch (format) {
    case HxDrawingFormat::kNative:
      return "native drawing";
    case HxDrawingFormat::kDxf:
      return "ASCII DXF";
    default:
      return "unknown";
  }
}

size_t total(const std::map<std::string, size_t>& counts) {
  size_t n = 0;
  for (const auto& [kind, count] : counts) n += count;
  return n;
}

// The heading's figure is the sum of the lines below it: counts of 3 and 2 give "5 entities". The
// map lists the kinds in key order, and an empty one leaves just the heading with 0.
void printCounts(const char* title, const std::map<std::string, size_t>& counts) {
  std::printf("%s: %zu entities\n", title, total(counts));
  for (const auto& [kind, count] : counts) std::printf("  %-24s %zu\n", kind.c_str(), count);
}

void printNames(const char* title, const std::vector<std::string>& names) {
  std::printf("%s: %zu\n", title, names.size());
  for (const std::string& name : names) std::printf("  %s\n", name.c_str());
}

}  // namespace

int printDrawingInfo(const std::string& path, bool recoverTruncated) {
  HxDrawingReadReport report;
  std::string error;
  HxDrawingReadOptions options;
  options.recoverTruncated = recoverTruncated;
  std::unique_ptr<HxDbDatabase> drawing = hxfileReadDrawing(path.c_str(), options, &report, &error);
  if (!drawing) {
    // The report is consulted after a failed read too, since it tells a file cut short from other
    // failures.
    std::fprintf(stderr, "hoxa: %s\n", error.c_str());
    if (report.truncated) std::fprintf(stderr, "hoxa: --recover reads what can be read of it\n");
    return 1;
  }
  const HxDrawingSummary summary = hxfileSummarize(drawing.get());
  std::printf("drawing: %s (%s)\n", path.c_str(), formatName(report.format));
  if (report.truncated) std::printf("recovered: the file is cut short at %s\n", report.truncation.c_str());
  printCounts("model space", summary.modelSpace);
  printCounts("paper space", summary.paperSpace);
  printCounts("blocks", summary.blocks);
  printNames("layers", summary.layers);
  printNames("block definitions", summary.blockNames);
  printNames("layouts", summary.layouts);
  std::printf("block references: %zu (%zu copies placed)\n", summary.blockReferences, summary.copiesPlaced);
  // Sections like this one vanish when empty, heading included, while the warnings line below
  // appears even for 0.
  if (!summary.otherObjects.empty()) {
    std::printf("other objects:\n");
    for (const auto& [name, count] : summary.otherObjects) std::printf("  %-24s %zu\n", name.c_str(), count);
  }
  std::printf("block limits: %d deep, %lld entities a reference\n", HxDbBlockReference::kMaxNesting,
              static_cast<long long>(HxDbBlockReference::kMaxExpansion));
  if (!summary.blocksBeyondLimits.empty()) {
    std::printf("drawn in part:\n");
    for (const auto& [name, why] : summary.blocksBeyondLimits) std::printf("  %-24s %s\n", name.c_str(), why.c_str());
  }
  if (!report.skippedEntities.empty()) {
    std::printf("not imported:\n");
    // A kind skipped in two places gets two lines, one count for each place.
    for (const auto& [kind, places] : report.skippedEntities) {
      for (const auto& [where, count] : places) std::printf("  %-24s %zu (%s)\n", kind.c_str(), count, where.c_str());
    }
  }
  std::printf("warnings: %zu\n", report.warnings.size());
  for (const std::string& warning : report.warnings) std::printf("  %s\n", warning.c_str());
  return 0;
}
