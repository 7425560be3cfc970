// Reading the largest shared sample drawings with the DXF reader, file
// access included, in bytes per second. The drawings are the three largest
// .dxf files in $ZX_SHARED_DIR/dxf (default: shared/dxf beside the checkout).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "hoxa/host/dxf_import.h"

namespace {

// Picks the largest .dxf files of a folder and registers a read benchmark for each while the
// program's statics are initialised, before main runs the benchmarks. The folder comes from the
// environment or a compiled-in default, largestDrawings ranks its files, and readDrawing later
// times one of them.
constexpr std::size_t kDrawingsMeasured = 3;

struct Drawing {
  std::filesystem::path path;
  std::uintmax_t bytes = 0;
};

// An empty variable counts as unset. ZX_SOURCE_DIR has to be a string literal, since it is joined
// to the suffix at compile time.
std::filesystem::path drawingsFolder() {
  const char* shared = std::getenv("ZX_SHARED_DIR");
  return std::filesystem::path(shared != nullptr && shared[0] != '\0' ? shared : ZX_SOURCE_DIR "/../shared") / "dxf";
}

// Looks at the folder itself, not at subfolders. A missing folder sets the error code instead of
// throwing and gives an empty list.
std::vector<Drawing> largestDrawings(const std::filesystem::path& folder) {
  std::vector<Drawing> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string extension = it->path().extension().string();
    // Lower-casing lets "PLAN.DXF" match too.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::error_code sizeError;
    const std::uintmax_t bytes = it->file_size(sizeError);
    if (extension == ".dxf" && it->is_regular_file(sizeError) && !sizeError) found.push_back({it->path(), bytes});
  }
  std::sort(found.begin(), found.end(), [](const Drawing& a, const Drawing& b) {
    // Equal sizes are ordered by path, because directory order is unspecified and the choice
    // should not vary between runs.
    return a.bytes != b.bytes ? a.bytes > b.bytes : a.path < b.path;
  });
  if (found.size() > kDrawingsMeasured) found.resize(kDrawingsMeasured);
  return found;
}

void readDrawing(benchmark::State& state, const Drawing& drawing) {
  const std::string path = drawing.path.string();
  for (auto _ : state) {
    hoxa::dxf::ReadResult result = hoxa::dxf::readDxfFile(path);
    if (!result.ok) {
      state.SkipWithError(("cannot read " + path + ": " + result.message).c_str());
      break;
    }
    benchmark::DoNotOptimize(result.drawing.modelSpace.data());
  }
  // Total bytes over all iterations, from which the library derives the rate: 20 reads of a
  // 5,000,000-byte file give 100,000,000.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(drawing.bytes));
  state.counters["file_bytes"] = static_cast<double>(drawing.bytes);
}

// The drawings are found when the program starts, so that each one is its
// own benchmark under its file name.
[[maybe_unused]] const bool kRegistered = [] {
  const std::filesystem::path folder = drawingsFolder();
  const std::vector<Drawing> drawings = largestDrawings(folder);
  if (drawings.empty()) {
    // Without drawings, a placeholder reports the folder searched. The folder is captured by value
    // because the lambda runs long after this initialiser has returned.
    benchmark::RegisterBenchmark("readDxfFile/no_drawings", [folder](benchmark::State& state) {
      for (auto _ : state) {
      }
      state.SkipWithError(("no .dxf drawings in " + folder.string()).c_str());
    });
  }
  for (const Drawing& drawing : drawings) {
    benchmark::RegisterBenchmark(("readDxfFile/" + drawing.path.filename().string()).c_str(),
                                 [drawing](benchmark::State& state) { readDrawing(state, drawing); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
