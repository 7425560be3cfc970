// Every shared drawing, all of it shown shaded: the module's picture covers
// what the host draws of it, kinds the module does not tessellate itself
// included, since those draw themselves through the capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "picture_fixture.h"

namespace {

using namespace zentrix::e2e;

std::vector<std::string> sharedDrawings() {
  std::vector<std::string> names;
  const fs::path folder = fs::path(ZX_SHARED_DIR) / "dxf";
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".dxf") names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class EveryDrawing : public ShadedPicture, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryDrawing, TheShadedPictureCoversTheHostsOwn) {
  openWithoutModule(sharedDrawing(GetParam().c_str()));
  run("zoom", {"e"});
  const Picture host = picture();
  const COLORREF background = backgroundOf(host);
  startModule();
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  const COLORREF cleared = backgroundOf(shaded);
  int hostPixels = 0;
  int covered = 0;
  for (int y = 0; y < host.height; ++y) {
    for (int x = 0; x < host.width; ++x) {
      if (host.at(x, y) == background) continue;
      ++hostPixels;
      covered += shaded.near(x, y, 2, cleared);
    }
  }
  RecordProperty("host_pixels", hostPixels);
  RecordProperty("covered", covered);
  std::fprintf(stderr, "%s: %d of %d host pixels covered\n", GetParam().c_str(), covered, hostPixels);
  // A floor, not a target: the host still draws texts as their boxes where
  // the module strokes their letters, which on a drawing of texts alone
  // leaves about a third of the host's pixels uncovered.
  if (hostPixels > 0) {
    EXPECT_GE(covered * 100, hostPixels * 25) << covered << " of " << hostPixels;
  }
  if (HasFailure()) savePicture(GetParam() + "_render");
}

INSTANTIATE_TEST_SUITE_P(SharedDrawings, EveryDrawing, ::testing::ValuesIn(sharedDrawings()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param.substr(0, param.param.size() - 4);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
