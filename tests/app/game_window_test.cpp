// The game in a real window with a script played into it first (under the X server the test command
// starts).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "app_test_env.h"
#include "window_test_fixture.h"
#include "png_image.h"
#include "run_process.h"

namespace {

using testutil::RunProcess;
using testutil::TavrinExe;

class GameWindow : public testutil::WindowTest {};

// A bad line stops the windowed run too, before anything is drawn or written.
TEST_F(GameWindow, BadScriptLineExitsTwoWithoutAScreenshot) {
  const std::string script = WriteScript("bad.txt", "tick 2\nfly-to-the-moon\n");
  const std::string png = testutil::TempPath("never.png");
  auto r = RunProcess({TavrinExe(), "--size", "320x200", "--script", script, "--screenshot", png});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err.rfind("script:2: ", 0), 0u) << r.err;
  testutil::Image img;
  EXPECT_FALSE(img.Load(png));
}

// The screenshot is taken after the script: here, on the space screen after Play.
TEST_F(GameWindow, ScreenshotAfterTheScript) {
  const std::string script = WriteScript("play.txt", "click btnPlay\ntick 5\ndump\n");
  const std::string png = testutil::TempPath("space.png");
  files_.push_back(png);
  auto r = RunProcess({TavrinExe(), "--size", "640x360", "--seed", "3", "--script", script, "--screenshot", png});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"screen\":\"space\""), std::string::npos) << r.out;  // dump goes to standard output
  testutil::Image img;
  ASSERT_TRUE(img.Load(png));
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 360);
  // Not a blank picture: the cockpit's console fills the bottom of the window.
  double sum = 0;
  for (int x = 20; x < 640; x += 40) sum += img.Luma(x, 340, 2);
  EXPECT_GT(sum / 16, 10);
}

}  // namespace

namespace {

// A windowed script with --quit-after-script ends by itself; its recording holds the script's lines
// and replays headless to the dump the window wrote. The window is smaller than the game's smallest
// layout: the form is laid out at 1600x900 and scaled down, and the recording names that size.
TEST_F(GameWindow, ScriptedRunQuitsRecordsAndReplays) {
  const std::string script = WriteScript("walk.txt", "click btnPlay\ntick 20\nkeydown d\ntick 15\nkeyup d\nset shield 42\n");
  const std::string rec = testutil::TempPath("walk-rec.txt"), dump = testutil::TempPath("walk-end.json");
  files_.push_back(rec);
  files_.push_back(dump);
  auto r = RunProcess({TavrinExe(), "--size", "480x270", "--seed", "11", "--script", script, "--quit-after-script",
                       "--record", rec, "--dump-on-exit", dump});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream recIn(rec), dumpIn(dump);
  std::stringstream recText;
  recText << recIn.rdbuf();
  // The script's lines as they stand, then whatever the window itself received (the pointer may
  // be over it), then the final dump.
  const std::string head = "# replay: tavrin --headless --seed 11 --size 1600x900 --script " + rec +
                           "\nclick btnPlay\ntick 20\nkeydown d\ntick 15\nkeyup d\nset shield 42\n";
  EXPECT_EQ(recText.str().substr(0, head.size()), head);
  EXPECT_TRUE(recText.str().ends_with("\ndump\n")) << recText.str();
  std::string windowed;
  std::getline(dumpIn, windowed);
  auto replay = RunProcess({TavrinExe(), "--headless", "--seed", "11", "--size", "1600x900", "--script", rec});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.out, windowed + "\n");
  EXPECT_NE(windowed.find("\"shield\":42"), std::string::npos) << windowed;
  EXPECT_NE(windowed.find("\"tick\":35"), std::string::npos) << windowed;
}

// A recording that cannot be written stops the run before the window opens.
TEST_F(GameWindow, UnwritableRecordingIsRefusedAtOnce) {
  auto r = RunProcess({TavrinExe(), "--size", "320x200", "--record", "/nonexistent/dir/rec.txt"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "tavrin: cannot write the recording '/nonexistent/dir/rec.txt': No such file or directory\n");
}

}  // namespace

namespace {

// Fullscreen turned on from the settings screen before the first frame (here on an X server with
// no window manager, where the game sizes the window itself): the picture fills the screen, laid
// out for it, as a run in a window of the screen's size draws it.
TEST_F(GameWindow, FullscreenFromTheSettingsFillsTheScreen) {
  const std::string script = WriteScript("fullscreen.txt", "click btnSettings\nclick btnFullscreenToggle\n");
  testutil::Image small, screen;
  for (auto [size, image] : {std::pair{"1280x720", &small}, std::pair{"1920x1080", &screen}}) {
    SCOPED_TRACE(size);
    // Each run has a settings folder of its own: the game writes the setting there as it ends.
    const std::string config = testutil::TempPath(std::string("fullscreen-config-") + size);
    std::filesystem::create_directories(config);
    const std::string png = testutil::TempPath(std::string("fullscreen-") + size + ".png");
    files_.push_back(png);
    auto r = RunProcess({TavrinExe(), "--size", size, "--seed", "3", "--config-dir", config, "--script", script,
                         "--screenshot", png});
    std::filesystem::remove_all(config);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(image->Load(png));
  }
  ASSERT_EQ(screen.width, 1920);
  ASSERT_EQ(screen.height, 1080);
  ASSERT_EQ(small.width, screen.width);
  ASSERT_EQ(small.height, screen.height);
  // The same picture, corners included (the gear top right, the settings panel in the middle).
  int differ = 0, points = 0;
  for (int y = 20; y < screen.height; y += 40)
    for (int x = 20; x < screen.width; x += 40, ++points)
      if (std::abs(small.Luma(x, y, 2) - screen.Luma(x, y, 2)) > 24) ++differ;
  EXPECT_LT(differ, points / 50) << differ << " of " << points << " places differ";
}

}  // namespace
