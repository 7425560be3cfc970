/*
 * Checks that screen snapshots are written as PNG files that match the screen, and that a failed
 * write does no harm. Good files are decoded again with readPng and compared with the screen's
 * pixels. For failures the tests look at the error text, at the bytes of an earlier file and at
 * what is left in the folder.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "png_reader.h"
#include "screen_fixture.h"

namespace {

using screentest::Picture;
using screentest::ScreenTest;

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PngSnapshotTest : public ScreenTest {};

TEST_F(PngSnapshotTest, TheWrittenFileReadsBackAsTheScreen) {
  HDC dc = GetDC(nullptr);
  SetPixel(dc, 0, 0, RGB(1, 2, 3));
  SetPixel(dc, 199, 149, RGB(200, 100, 50));
  ReleaseDC(nullptr, dc);
  const std::string path = screentest::scratchPath("whole.png");
  std::string error;
  ASSERT_TRUE(pfScreenSavePng(path, &error)) << error;
  Picture picture;
  ASSERT_TRUE(screentest::readPng(path, &picture));
  EXPECT_EQ(picture.width, screentest::kScreenWidth);
  EXPECT_EQ(picture.height, screentest::kScreenHeight);
  // Compares every pixel in order, so swapped channels or flipped rows would show.
  EXPECT_EQ(picture.pixels, pfScreenRegion(RECT{0, 0, 200, 150}));
  EXPECT_EQ(picture.at(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(picture.at(199, 149), RGB(200, 100, 50));
  // An area is clipped to the screen.
  ASSERT_TRUE(pfScreenSavePngArea(path, RECT{190, 140, 300, 300}, &error)) << error;
  ASSERT_TRUE(screentest::readPng(path, &picture));
  EXPECT_EQ(picture.width, 10);
  EXPECT_EQ(picture.height, 10);
  EXPECT_EQ(picture.at(9, 9), RGB(200, 100, 50));
  std::remove(path.c_str());
}

TEST_F(PngSnapshotTest, AFailedWriteReportsAndLeavesTheOldFileAlone) {
  const std::string path = screentest::scratchPath("kept.png");
  ASSERT_TRUE(pfScreenSavePng(path));
  const std::string before = fileText(path);
  HDC dc = GetDC(nullptr);
  // Changes the screen after the first save, so a write that wrongly reached the old file would
  // alter its bytes.
  SetPixel(dc, 5, 5, RGB(255, 0, 0));
  ReleaseDC(nullptr, dc);
  const std::string cases[] = {screentest::scratchPath("no_such_folder/kept.png"), path + "/"};
  for (const std::string& bad : cases) {
    std::string error;
    EXPECT_FALSE(pfScreenSavePng(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  std::string error;
  // This area lies wholly off the screen; clipping leaves nothing to write, which counts as a
  // failure.
  EXPECT_FALSE(pfScreenSavePngArea(path, RECT{500, 500, 600, 600}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(fileText(path), before);
  EXPECT_FALSE(pfScreenSavePng(""));  // no error text wanted
  std::remove(path.c_str());
}

TEST_F(PngSnapshotTest, AFailedRenameLeavesNoTemporaryFileBehind) {
  namespace fs = std::filesystem;
  const fs::path folder = screentest::scratchPath("rename_folder");
  // Clears what an earlier failed run may have left, since the entries are counted below.
  fs::remove_all(folder);
  fs::create_directories(folder / "target.png");  // a folder where the file should go
  std::string error;
  EXPECT_FALSE(pfScreenSavePng((folder / "target.png").string(), &error));
  EXPECT_NE(error.find("target.png"), std::string::npos) << error;
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  // The one entry is the folder target.png itself; a leftover temporary file would make it 2.
  EXPECT_EQ(entries, 1);
  fs::remove_all(folder);
}

}  // namespace
