// `tavrin --replay FILE` in a real window: a recording plays at real speed and ends in the state
// its headless replay ends in; recordings it cannot play are refused with a message.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include "app_test_env.h"
#include "window_test_fixture.h"
#include "png_image.h"
#include "run_process.h"

namespace {

using testutil::RunProcess;
using testutil::TavrinExe;

class ReplayWindow : public testutil::WindowTest {};

// 1.2 s of recording with keys, the pad, a pause and a turn, ending on a dump as --record writes it.
constexpr const char* kRecording =
    "# replay: tavrin --headless --seed 5 --size 640x360 --script rec.txt\n"
    "move fMain 320 200\nclick btnPlay\ntick 30\nkeydown z\ntick 40\nkeydown p\npause\nkeyup p\n"
    "keydown p\nresume\nkeyup p\npad connect\npad axis leftx 0.6\npad axis righttrigger 1\ntick 30\n"
    "keyup z\npad button a down\ntick 20\npad button a up\ndump\n";

TEST_F(ReplayWindow, EndsInTheHeadlessReplaysStateAtRealSpeed) {
  const std::string rec = WriteScript("rec.txt", kRecording);
  const std::string dump = testutil::TempPath("replay_dump.json");
  files_.push_back(dump);
  const auto headless = RunProcess({TavrinExe(), "--headless", "--seed", "5", "--size", "640x360", "--script", rec});
  ASSERT_EQ(headless.exitCode, 0) << headless.err;
  ASSERT_NE(headless.out.find("\"tick\":120,"), std::string::npos) << headless.out;

  const auto viewed = RunProcess({TavrinExe(), "--replay", rec, "--quit-after-script", "--dump-on-exit", dump});
  ASSERT_EQ(viewed.exitCode, 0) << viewed.err;
  EXPECT_EQ(viewed.out, headless.out);
  std::ifstream in(dump);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line + "\n", headless.out);
  // At real speed: the 120 firings take 1.2 s of the window's time at least.
  EXPECT_GE(viewed.seconds, 1.2);
}

TEST_F(ReplayWindow, RefusesWhatItCannotPlay) {
  auto missing = RunProcess({TavrinExe(), "--replay", testutil::TempPath("no-such-recording.txt")});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("cannot read the recording"), std::string::npos) << missing.err;

  const std::string noSeed = WriteScript("plain.txt", "click btnPlay\ntick 3\n");
  auto plain = RunProcess({TavrinExe(), "--replay", noSeed, "--quit-after-script"});
  EXPECT_EQ(plain.exitCode, 2);
  EXPECT_NE(plain.err.find("names no seed"), std::string::npos) << plain.err;

  const std::string bad = WriteScript("bad.txt", "# replay: tavrin --headless --seed 1 --size 640x360 --script x\n"
                                           "tick 5\nwarp 9\n");
  auto broken = RunProcess({TavrinExe(), "--replay", bad, "--quit-after-script"});
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_NE(broken.err.find("script:3: unknown command 'warp'"), std::string::npos) << broken.err;
}

}  // namespace
