// The frame batch against the same records drawn one by one, each after its
// own colour and lighting switch: on this renderer the two must give the
// same pixels, ties of equal depth included.
#include <cmath>
#include <memory>
#include <vector>

#include "overlay_in_host.h"
#include "zentrix/tess/geometry_record.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/window/frame_batch.h"
#include "zentrix/window/frame_drawing.h"

namespace zentrix::testing {
namespace {

// Draws a list of recorded shapes twice, once record by record with direct colour, lighting and
// matrix calls and once through the frame batch, and compares the whole screen byte for byte.
// Entries either own the record made for them or point to an earlier entry's. Both ways clear the
// buffers, go through the list in the same order and read the pixels back, since order decides
// which of two equally deep shapes shows. The batch's statistics then tell whether a frame was
// laid out anew.
struct Drawn {
  std::unique_ptr<GeometryRecord> record;
  float rgb[3];
  FrameLighting lighting;
  // A placement the record is drawn under, or none.
  bool placed = false;
  // Set when this draws another entry's record again, as block references
  // draw their block's.
  const GeometryRecord* again = nullptr;

  const GeometryRecord& drawnRecord() const { return again != nullptr ? *again : *record; }
};

class FrameBatchTest : public OverlayInHost {
 protected:
  void SetUp() override {
    OverlayInHost::SetUp();
    ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RT3DPOINT, std::array<double, 3>{0, 0, 0}.data(), RTREAL,
                          10.0, 0),
              RTNORM);
    updateProjection();
  }
  // The batch is released before the base class takes the overlay down.
  void TearDown() override {
    releaseFrameBatch();
    OverlayInHost::TearDown();
  }

  template <typename Emit>
  void add(const float rgb[3], FrameLighting lighting, Emit emit, bool placed = false) {
    Drawn d{std::make_unique<GeometryRecord>(), {rgb[0], rgb[1], rgb[2]}, lighting, placed};
    {
      // The recording lasts as long as this block, so it is finished before the record is stored
      // and drawn.
      const GeometryRecording recording(*d.record);
      emit();
    }
    // Moving the entry moves only the pointer. The record keeps its address when the vector grows,
    // which the entries drawing it again depend on.
    drawn.push_back(std::move(d));
  }

  void addAgain(std::size_t of, const float rgb[3], FrameLighting lighting, bool placed) {
    // The pointer leads to the record itself, even if the entry named here only borrows it. The
    // entry that owns the record must stay in the list as long as this one.
    drawn.push_back(Drawn{nullptr, {rgb[0], rgb[1], rgb[2]}, lighting, placed, &drawn[of].drawnRecord()});
  }

  // Column by column, as OpenGL reads it: x and y are halved, then moved by (1, -1), so (2, 2)
  // lands on (2, 0).
  static constexpr double kPlacement[16] = {0.5, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 1, 0, 1, -1, 0, 1};

  // With four bytes a pixel, the rows need no padding under OpenGL's default alignment, so the
  // buffer is exactly width times height times 4.
  std::vector<unsigned char> pixels() {
    glFinish();
    std::vector<unsigned char> out(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
    glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
  }

  static void clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

  // Each record after its own switches, as one list per entity was drawn.
  std::vector<unsigned char> oneByOne() {
    clear();
    for (const Drawn& d : drawn) {
      // An entry marked kUnchanged is drawn under whatever lighting was set before it.
      if (d.lighting != FrameLighting::kUnchanged) setLighting(d.lighting == FrameLighting::kOn);
      glColor3fv(d.rgb);
      if (d.placed) {
        glPushMatrix();
        glMultMatrixd(kPlacement);
      }
      d.drawnRecord().drawImmediately();
      if (d.placed) glPopMatrix();
    }
    return pixels();
  }

  std::vector<unsigned char> batched() {
    clear();
    beginFrameBatch();
    for (const Drawn& d : drawn) {
      if (d.placed) {
        pushFrameTransform();
        multiplyFrameTransform(kPlacement);
      }
      submitGeometry(d.drawnRecord(), d.rgb, d.lighting);
      if (d.placed) popFrameTransform();
    }
    endFrameBatch();
    return pixels();
  }

  std::vector<Drawn> drawn;
};

// One normal serves the whole fan. The rim has n + 1 points, the last at the full angle on top of
// the first to close the disc: 12 segments take 13 rim points and the centre.
void disc(double cx, double cy, double r, int n) {
  emitNormal(HxGeVector3d(0.3, -0.2, 0.9));
  EmitPrimitive fan(GL_TRIANGLE_FAN);
  emitVertex(HxGePoint3d(cx, cy, 0));
  for (int i = 0; i <= n; ++i) {
    const double a = 6.2831853 * i / n;
    emitVertex(HxGePoint3d(cx + r * std::cos(a), cy + r * std::sin(a), 0));
  }
}

// Each vertex has its own normal and height, z rising from 0 to 0.3, so shading and depth vary
// across the strip.
void wall(double x0, double y0, double x1, double y1) {
  EmitPrimitive strip(GL_TRIANGLE_STRIP);
  for (int i = 0; i < 4; ++i) {
    emitNormal(HxGeVector3d(i * 0.2, 1 - i * 0.2, 0.5));
    emitVertex(HxGePoint3d(i % 2 == 0 ? x0 : x1, i < 2 ? y0 : y1, i * 0.1));
  }
}

void cross(double cx, double cy, double r) {
  {
    EmitPrimitive lines(GL_LINES);
    emitVertex(HxGePoint3d(cx - r, cy - r, 0));
    emitVertex(HxGePoint3d(cx + r, cy + r, 0));
  }
  EmitPrimitive loop(GL_LINE_LOOP);
  for (int i = 0; i < 5; ++i) emitVertex(HxGePoint3d(cx + r * std::cos(i * 1.3), cy + r * std::sin(i * 1.3), 0));
}

TEST_F(FrameBatchTest, BatchedRunsGiveThePixelsOfOneDrawPerRecord) {
  const float red[3] = {1, 0, 0};
  const float grey[3] = {0.598F, 0.598F, 0.598F};
  const float blue[3] = {0.15F, 0.3F, 1};
  const float own[3] = {0, 1, 0.5F};
  // Lit faces and unlit lines alternating over each other in one plane, so
  // that which one shows is decided by the order alone.
  for (int i = 0; i < 6; ++i) {
    // The centres lie one unit apart from -3 to 2 while the crosses reach 1.2 to each side, so
    // neighbours overlap.
    const double x = -3 + i;
    add(i % 2 == 0 ? red : grey, FrameLighting::kOff, [x] { cross(x, 0.5, 1.2); });
    add(blue, FrameLighting::kOn, [x] { disc(x + 0.4, 0.2, 0.9, 12); });
    add(grey, FrameLighting::kOn, [x] { wall(x, -1, x + 0.8, 1.5); }, i == 3);
  }
  // Lines that take a colour of their own for part of the record, and
  // vertices that come before any normal.
  add(red, FrameLighting::kOff, [&own] {
    cross(-2, -2, 1);
    emitOverrideColor(own);
    cross(2, -2, 1);
    emitRestoreColor();
    cross(0, -2.5, 0.5);
  });
  add(grey, FrameLighting::kOn, [] {
    {
      // These vertices take the normal left current by what was drawn before them, and the batch
      // has to carry it over in the same way.
      EmitPrimitive unnormalled(GL_TRIANGLES);
      emitVertex(HxGePoint3d(-4, 2, 0));
      emitVertex(HxGePoint3d(-3, 2, 0));
      emitVertex(HxGePoint3d(-3.5, 3, 0));
    }
    disc(3, 2.5, 1, 8);
  });
  // Records drawn again in other colours, lightings and placements.
  addAgain(0, blue, FrameLighting::kOff, true);
  // Entries 0, 1 and 2 are the cross, disc and wall of the loop's first round.
  addAgain(1, red, FrameLighting::kOn, true);
  addAgain(1, blue, FrameLighting::kOn, false);
  addAgain(2, red, FrameLighting::kOff, true);

  for (const auto& [what, depthTest] : {std::pair{"depth test on", true}, std::pair{"depth test off", false}}) {
    SCOPED_TRACE(what);
    if (depthTest) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    const std::vector<unsigned char> expected = oneByOne();
    const std::vector<unsigned char> first = batched();
    const std::vector<unsigned char> steady = batched();
    EXPECT_EQ(first, expected) << "the frame that lays the records out";
    EXPECT_EQ(steady, expected) << "a frame that keeps the layout";
    EXPECT_FALSE(frameBatchStatistics().laidOut);
    std::size_t lit = 0;
    // Counts the pixels that are not black. Two empty frames would be equal as well, and this
    // keeps them from passing.
    for (std::size_t i = 0; i < expected.size(); i += 4) lit += expected[i] + expected[i + 1] + expected[i + 2] > 0;
    EXPECT_GT(lit, 1000u) << "the scene is in view";
  }
  glEnable(GL_DEPTH_TEST);
}

// Frames of one lighting only, in one colour or in two.
TEST_F(FrameBatchTest, FramesOfOneLightingGiveThePixelsOfOneDrawPerRecord) {
  const float red[3] = {1, 0, 0};
  const float grey[3] = {0.598F, 0.598F, 0.598F};
  struct Case {
    const char* what;
    FrameLighting lighting;
    const float* second;
  };
  for (const Case& c : {Case{"wireframe, one colour", FrameLighting::kUnchanged, red},
                        Case{"unlit, two colours", FrameLighting::kOff, grey},
                        Case{"lit, one colour", FrameLighting::kOn, red}}) {
    SCOPED_TRACE(c.what);
    // Wireframe frames are drawn with the lighting off.
    if (c.lighting == FrameLighting::kUnchanged) setLighting(false);
    drawn.clear();
    add(red, c.lighting, [] { cross(-1, 0, 1.5); });
    add(red, c.lighting, [] { disc(0, 0, 1, 10); });
    add(c.second, c.lighting, [] { wall(-2, -1, 1, 1); });
    const std::vector<unsigned char> expected = oneByOne();
    EXPECT_EQ(batched(), expected);
    EXPECT_EQ(batched(), expected) << "the kept layout";
  }
}

TEST_F(FrameBatchTest, AChangedRecordOrColourIsLaidOutAgain) {
  const float red[3] = {1, 0, 0};
  add(red, FrameLighting::kOff, [] { cross(0, 0, 2); });
  add(red, FrameLighting::kOn, [] { disc(1, 1, 1, 8); });
  batched();
  EXPECT_TRUE(frameBatchStatistics().laidOut);
  batched();
  EXPECT_FALSE(frameBatchStatistics().laidOut);

  drawn[0].rgb[1] = 1;
  // Each side clears and reads back for itself, so it does not matter which of the two is
  // evaluated first.
  EXPECT_EQ(batched(), oneByOne()) << "a new colour";
  // The entry keeps its place, colour and lighting. Only the record behind it is new, and that
  // alone must cause a new layout.
  drawn[1].record = std::make_unique<GeometryRecord>();
  {
    const GeometryRecording recording(*drawn[1].record);
    disc(-1, -1, 1.5, 16);
  }
  const std::vector<unsigned char> rebuilt = batched();
  EXPECT_TRUE(frameBatchStatistics().laidOut) << "a record made anew";
  EXPECT_EQ(rebuilt, oneByOne());
  drawn.pop_back();
  EXPECT_EQ(batched(), oneByOne()) << "one record fewer";
  EXPECT_EQ(frameBatchStatistics().records, 1u);
}

}  // namespace
}  // namespace zentrix::testing
