// The driver's warm-up beside the first present (platform/gl_warm_up.h), in the real program under
// the X server the test command starts: it runs, and the frames drawn after it are the frames drawn
// without it. A button under the X pointer glows, so the pointer is parked in the screen's corner,
// away from the centred window, before the pictures are taken.
#include <gtest/gtest.h>
#include <cstdio>
#include "app_test_env.h"
#include "png_image.h"
#include "run_process.h"
#include "window_test_fixture.h"

namespace {

using testutil::RunProcess;
using testutil::TavrinExe;

class GlWarmUpWindow : public testutil::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    const auto r = testutil::RunXdotool({"mousemove", "--sync", "0", "0"});
    ASSERT_EQ(r.exitCode, 0) << "xdotool: " << r.err;
  }
  // The picture of the run's screenshot, with the warm-up on or turned off.
  testutil::Image Shot(const std::string& name, const std::string& script, bool warmUp) {
    const std::string png = testutil::TempPath(name + (warmUp ? "-warm.png" : "-cold.png"));
    files_.push_back(png);
    std::vector<std::string> args{TavrinExe(), "--size", "640x360", "--seed", "3", "--screenshot", png};
    if (!script.empty()) {
      args.push_back("--script");
      args.push_back(WriteScript(name + ".txt", script));
    }
    testutil::ProcessOptions options;
    if (!warmUp) options.env["TAVRIN_GL_WARM_UP"] = "0";
    const auto r = RunProcess(args, options);
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    testutil::Image img;
    EXPECT_TRUE(img.Load(png)) << name;
    return img;
  }
};

TEST_F(GlWarmUpWindow, RunsBesideTheFirstPresentAndCanBeTurnedOff) {
  const auto on = RunProcess({TavrinExe(), "--bench-child", "first-frame"});
  ASSERT_EQ(on.exitCode, 0) << on.err;
  EXPECT_NE(on.err.find("gl warm-up: done\n"), std::string::npos) << on.err;
  EXPECT_NE(on.out.find("presented"), std::string::npos);
  testutil::ProcessOptions off;
  off.env["TAVRIN_GL_WARM_UP"] = "0";
  const auto without = RunProcess({TavrinExe(), "--bench-child", "first-frame"}, off);
  ASSERT_EQ(without.exitCode, 0) << without.err;
  EXPECT_NE(without.err.find("gl warm-up: off\n"), std::string::npos) << without.err;
}

// The menu (2D only) and the space screen (the 3D view, the cockpit, the dashboard's texts).
TEST_F(GlWarmUpWindow, FramesAreTheSameWithAndWithoutIt) {
  for (const auto& [name, script] : {std::pair<std::string, std::string>{"menu", ""},
                                     std::pair<std::string, std::string>{"space", "click btnPlay\ntick 5\n"}}) {
    const testutil::Image warm = Shot(name, script, true), cold = Shot(name, script, false);
    ASSERT_EQ(warm.width, 640) << name;
    ASSERT_EQ(cold.width, warm.width) << name;
    ASSERT_EQ(cold.height, warm.height) << name;
    size_t differing = 0;
    for (size_t i = 0; i < warm.rgba.size(); ++i) differing += warm.rgba[i] != cold.rgba[i];
    EXPECT_EQ(differing, 0u) << name;
    double sum = 0;  // not two blank pictures
    for (int x = 20; x < 640; x += 40) sum += warm.Luma(x, 180, 2) + warm.Luma(x, 340, 2);
    EXPECT_GT(sum / 32, 2) << name;
  }
}

}  // namespace
