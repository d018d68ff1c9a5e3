// The test scene in a real window under the X server the test command starts: the screenshot is
// written at the requested size and shows what the scene holds.
#include <gtest/gtest.h>
#include <cstdio>
#include "app_test_env.h"
#include "png_image.h"
#include "run_process.h"

namespace {

using testutil::RunProcess;
using testutil::TavrinExe;

class TestSceneWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!testutil::HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run through scripts/test, which starts an Xvfb";
  }
};

// Positions below come from the scene's camera: 45 degrees vertical at 640 x 480, the planet (radius
// 1.2) centred near (221, 257), the glass sphere (radius 1) in front of it near (331, 296), the
// panel at (40, 40, 420 x 110) with its label.
TEST_F(TestSceneWindow, ScreenshotShowsTheLitSphereTheGlassAndThePanel) {
  const std::string png = testutil::TempPath("scene.png");
  auto r = RunProcess({TavrinExe(), "--test-scene", "--size", "640x480", "--render-scale", "1", "--screenshot", png});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  testutil::Image img;
  ASSERT_TRUE(img.Load(png));
  std::remove(png.c_str());
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 480);

  // The light is above, to the left and in front: the planet's upper left is far brighter than its
  // underside.
  const double lit = img.Luma(172, 208, 4), dark = img.Luma(221, 345, 4);
  EXPECT_GT(lit, dark * 2 + 20) << "lit " << lit << ", dark " << dark;
  // The background stays dark.
  EXPECT_LT(img.Luma(600, 440), 30);
  // The glass is red and lets the planet through: brighter over the planet than over the sky.
  EXPECT_GT(img.Channel(400, 330, 0), img.Channel(400, 330, 2) + 30);
  EXPECT_GT(img.Luma(262, 232), img.Luma(400, 330) + 15);
  // The panel's gradient runs light at the top to dark at the bottom.
  EXPECT_GT(img.Luma(80, 50), img.Luma(80, 140) + 60);
  // The label's white text is there, in the middle of the panel.
  int white = 0;
  for (int y = 75; y < 115; ++y)
    for (int x = 100; x < 400; ++x) {
      const uint8_t* p = &img.rgba[(size_t(y) * 640 + size_t(x)) * 4];
      if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++white;
    }
  EXPECT_GT(white, 300);
}

// Odd sizes catch row-stride mistakes; the automatic render scale applies on a software renderer.
TEST_F(TestSceneWindow, ScreenshotHasTheRequestedSize) {
  const std::string png = testutil::TempPath("odd.png");
  auto r = RunProcess({TavrinExe(), "--test-scene", "--size", "333x211", "--frames", "1", "--screenshot", png});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  testutil::Image img;
  ASSERT_TRUE(img.Load(png));
  std::remove(png.c_str());
  EXPECT_EQ(img.width, 333);
  EXPECT_EQ(img.height, 211);
  EXPECT_GT(img.Luma(80, 50), 80);  // the panel's light top is drawn at the same place whatever the size
}

TEST_F(TestSceneWindow, UnwritableScreenshotIsAnError) {
  auto r = RunProcess({TavrinExe(), "--test-scene", "--size", "64x64", "--screenshot", "/nonexistent/dir/x.png"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(testutil::Lines(r.err).size(), 1u) << r.err;
}

// A driver that cannot give OpenGL 3.3 core: one line and a failure, not a crash.
TEST_F(TestSceneWindow, OldOpenGlIsOneLineAndAFailure) {
  testutil::ProcessOptions o;
  o.env = {{"MESA_GL_VERSION_OVERRIDE", "3.1"}};
  auto r = RunProcess({TavrinExe(), "--test-scene", "--size", "64x64", "--screenshot", testutil::TempPath("old.png")}, o);
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(testutil::Lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("OpenGL 3.3"), std::string::npos) << r.err;
}

}  // namespace
