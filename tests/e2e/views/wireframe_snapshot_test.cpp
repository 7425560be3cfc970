// The hoxa program draws its own wireframe picture: a script that draws
// entities and saves the screen shows them.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the built hoxa program as a child process and judges the picture it saves by counting
// pixels of exact colours, with no stored reference image. Each test works in a folder of its own
// that SetUp makes and TearDown removes. runScript writes a script there, starts the program and
// has readPng turn the saved file into packed RGB bytes for count to scan. Two of the checks
// compare one run with another, so white pixels present in both cancel out.
struct Snapshot {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  int count(unsigned char r, unsigned char g, unsigned char b) const {
    int n = 0;
    // Testing i + 2 < size instead of subtracting from the unsigned size makes an empty picture
    // count 0.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) n += rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b;
    return n;
  }
};

bool readPng(const fs::path& path, Snapshot& snapshot) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format must be set before PNG_IMAGE_SIZE, which uses it: 400x300 in RGB needs 360000
  // bytes.
  image.format = PNG_FORMAT_RGB;
  snapshot.width = static_cast<int>(image.width);
  snapshot.height = static_cast<int>(image.height);
  snapshot.rgb.resize(PNG_IMAGE_SIZE(image));
  // Row stride 0 asks for rows without padding, which count relies on.
  return png_image_finish_read(&image, nullptr, snapshot.rgb.data(), 0, nullptr) != 0;
}

class WireframeSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("hoxa_views_e2e_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "cfg");
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the script in the test's folder and reads the snapshot it saves.
  Snapshot runScript(const std::string& name, const std::string& body) {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(folder / (name + ".hxs"), std::ios::binary) << body << "@snapshot " << name << ".png\n";
    // The cd makes the script's relative names resolve in the test's folder, and the empty
    // standard input keeps the program from waiting on a terminal.
    const std::string command = "cd '" + folder.string() + "' && '" + std::string(ZX_BIN_DIR) +
                                "/hoxa' --no-module --screen 400x300 --config '" + (folder / "cfg").string() +
                                "' --script '" + name + ".hxs' </dev/null >/dev/null 2>'" + name + ".err'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
    Snapshot snapshot;
    // EXPECT is used because ASSERT cannot return from a function that yields a value.
    EXPECT_TRUE(readPng(folder / (name + ".png"), snapshot)) << name;
    return snapshot;
  }

  fs::path folder;
};

TEST_F(WireframeSnapshot, DrawnEntitiesShowInTheHostsPicture) {
  const Snapshot empty = runScript("empty", "");
  const Snapshot drawn = runScript("drawn",
                                   "line\n1,1\n11,8\n\n"
                                   "circle\n6,4.5\n2\n"
                                   "line\n1,8\n11,1\n\n");
  ASSERT_EQ(drawn.width, 400);
  // Layer 0's colour 7 is white on the default black background.
  const int added = drawn.count(255, 255, 255) - empty.count(255, 255, 255);
  EXPECT_GT(added, 400) << "two lines across the window and a circle";

  // The background colour is the host's setting.
  std::ofstream(folder / "cfg" / "hoxa.ini") << "[Drawing Window]\nBackground=0 0 96\n";
  const Snapshot blue = runScript("blue", "line\n1,1\n11,8\n\n");
  // Half of the 120000 pixels is enough, which leaves room for whatever else the screen shows.
  EXPECT_GT(blue.count(0, 0, 96), 400 * 300 / 2);
}

TEST_F(WireframeSnapshot, ZoomingChangesWhatIsShown) {
  const Snapshot whole = runScript("whole", "circle\n6,4.5\n1\n");
  const Snapshot closer = runScript("closer", "circle\n6,4.5\n1\nzoom\n2x\n");
  // Twice as close, the circle's outline is longer on the screen.
  EXPECT_GT(closer.count(255, 255, 255), whole.count(255, 255, 255) + 50);
}

}  // namespace
