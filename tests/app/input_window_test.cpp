// A key press and a click sent by xdotool to the real window reach the form (the test scene logs
// what it receives on standard output).
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include "app_test_env.h"
#include "run_process.h"

namespace {

using testutil::RunProcess;

using testutil::RunXdotool;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(InputWindow, KeysAndClicksReachTheForm) {
  if (!testutil::HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run through scripts/test, which starts an Xvfb";
  testutil::ProcessResult app;
  std::atomic<bool> finished{false};
  std::thread runner([&] {
    testutil::ProcessOptions o;
    o.timeoutSeconds = 90;
    app = RunProcess({testutil::TavrinExe(), "--test-scene", "--size", "640x480"}, o);
    finished = true;
  });
  auto found = RunXdotool({"search", "--sync", "--onlyvisible", "--name", "^Tavrin test scene$"});
  std::string id = found.out.substr(0, found.out.find('\n'));
  if (!id.empty()) {
    RunXdotool({"windowfocus", "--sync", id});
    RunXdotool({"key", "--delay", "50", "a", "shift+z", "Left"});
    RunXdotool({"mousemove", "--window", id, "--sync", "100", "80"});
    RunXdotool({"click", "1"});
    RunXdotool({"mousemove", "--window", id, "--sync", "600", "400"});
    RunXdotool({"click", "3"});
    RunXdotool({"key", "Escape"});  // the test scene closes on Escape
  }
  // Should the first Escape be lost on a busy machine, ask again (and say so below) rather than
  // waiting for the time limit.
  int extraEscapes = 0;
  for (int waited = 0; !finished && !id.empty(); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waited % 100 == 99 && extraEscapes < 3) {
      ++extraEscapes;
      RunXdotool({"windowfocus", "--sync", id});
      RunXdotool({"key", "Escape"});
    }
    if (waited > 600) break;
  }
  runner.join();
  EXPECT_EQ(extraEscapes, 0) << "the window needed " << extraEscapes << " more Escape presses to close";
  ASSERT_FALSE(id.empty()) << "the window never showed: " << found.err << app.err;
  EXPECT_FALSE(app.timedOut) << "Escape did not close the window";
  EXPECT_EQ(app.exitCode, 0) << app.err;
  const auto lines = testutil::Lines(app.out);
  for (const char* expected : {"keydown 65 a", "keyup 65 a", "keydown 16 0", "keydown 90 Z", "keydown 37 0",
                               "mousedown left 100 80", "mouseup left 100 80", "click recPanel",
                               "mousedown right 600 400", "keydown 27 0"})
    EXPECT_TRUE(Has(lines, expected)) << "missing '" << expected << "' in:\n" << app.out;
  // The right click lands on the sky, not on the panel: one click only.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "click recPanel"), 1);
}

}  // namespace
