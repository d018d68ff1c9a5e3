// The program's behaviour at its edges, run as a user would run it: help, version, usage errors,
// a missing display, a missing script.
#include <gtest/gtest.h>
#include <fstream>
#include <cstdio>
#include "app_test_env.h"
#include "png_image.h"
#include "run_process.h"

namespace {

using testutil::Lines;
using testutil::RunProcess;
using testutil::TavrinExe;

TEST(TavrinProcess, HelpAndVersionGoToStandardOutput) {
  auto help = RunProcess({TavrinExe(), "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: tavrin"), std::string::npos);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  EXPECT_EQ(help.err, "");
  auto version = RunProcess({TavrinExe(), "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("tavrin ", 0), 0u);
  EXPECT_EQ(Lines(version.out).size(), 1u);
}

TEST(TavrinProcess, UsageErrorsExitTwoWithTheReasonFirst) {
  const std::vector<std::vector<std::string>> lines = {
      {"--bogus"}, {"--size", "12"}, {"--render-scale", "3"}, {"--headless"}, {"--frames"}, {"stray"},
      {"--volume", "101"}, {"--music-volume", "x"}};
  for (const auto& args : lines) {
    std::vector<std::string> argv{TavrinExe()};
    argv.insert(argv.end(), args.begin(), args.end());
    auto r = RunProcess(argv);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    const auto err = Lines(r.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.front().rfind("tavrin: ", 0), 0u) << err.front();
    EXPECT_NE(r.err.find("Usage: tavrin"), std::string::npos);
  }
}

// With no display named, SDL would quietly draw off-screen: the program says so and stops at once.
TEST(TavrinProcess, MissingDisplayIsOneLineAndAFailure) {
  testutil::ProcessOptions o;
  o.env = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
  o.timeoutSeconds = 20;
  for (const auto& args : std::vector<std::vector<std::string>>{{TavrinExe()}, {TavrinExe(), "--test-scene"}}) {
    auto r = RunProcess(args, o);
    EXPECT_FALSE(r.timedOut);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.exitCode, -1);
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("DISPLAY"), std::string::npos) << r.err;
    EXPECT_LT(r.seconds, 10.0);  // no waiting for a display that will never come
  }
}

TEST(TavrinProcess, DeadDisplayIsOneLineAndAFailure) {
  testutil::ProcessOptions o;
  o.env = {{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
  o.timeoutSeconds = 20;
  auto r = RunProcess({TavrinExe(), "--test-scene"}, o);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find(":987"), std::string::npos) << r.err;
}

// The contact sheet of the art needs no display.
TEST(TavrinProcess, AssetSheetIsWrittenWithoutADisplay) {
  testutil::ProcessOptions o;
  o.env = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
  const std::string png = testutil::TempPath("sheet.png");
  auto r = RunProcess({TavrinExe(), "--asset-sheet", png}, o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  testutil::Image img;
  EXPECT_TRUE(img.Load(png));
  EXPECT_GT(img.width, 0);
  std::remove(png.c_str());
  r = RunProcess({TavrinExe(), "--asset-sheet", "/nonexistent/dir/sheet.png"}, o);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
}

TEST(TavrinProcess, HeadlessMissingScriptFile) {
  auto r = RunProcess({TavrinExe(), "--headless", "--script", "/nonexistent/play.txt"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot read script '/nonexistent/play.txt'"), std::string::npos) << r.err;
}

// A bad line stops the run with its line number; what came before it has run.
TEST(TavrinProcess, HeadlessScriptFromStandardInputStopsAtABadLine) {
  testutil::ProcessOptions o;
  o.input = "# comment\ntick 2\nfrobnicate\ndump\n";
  auto r = RunProcess({TavrinExe(), "--headless", "--seed", "1", "--script", "-"}, o);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err.rfind("script:3: ", 0), 0u) << r.err;
  EXPECT_EQ(r.out, "");  // the dump after the bad line never ran
  o.input = "tick 2\ndump\n";
  r = RunProcess({TavrinExe(), "--headless", "--seed", "1", "--script", "-"}, o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(Lines(r.out).size(), 1u) << r.out;
  EXPECT_EQ(r.out.front(), '{');
}

// --dump-on-exit writes what the script's last dump would print; a path that cannot be written is
// refused before the script runs.
TEST(TavrinProcess, HeadlessDumpOnExit) {
  const std::string dump = testutil::TempPath("end.json");
  testutil::ProcessOptions o;
  o.input = "click btnPlay\ntick 3\ndump\n";
  auto r = RunProcess({TavrinExe(), "--headless", "--seed", "5", "--script", "-", "--dump-on-exit", dump}, o);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(dump);
  std::string written;
  std::getline(in, written);
  EXPECT_EQ(written + "\n", r.out);
  std::remove(dump.c_str());

  r = RunProcess({TavrinExe(), "--headless", "--script", "-", "--dump-on-exit", "/nonexistent/dir/end.json"}, o);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "tavrin: cannot write the final state '/nonexistent/dir/end.json': No such file or directory\n");
}

// An output that is the script being played (under any of its names) or another output is refused
// before anything is opened: the script is still whole afterwards.
TEST(TavrinProcess, OutputsNeverOverwriteTheScript) {
  const std::string script = testutil::TempPath("keep.txt");
  std::ofstream(script) << "tick 1\n";
  const std::string other = testutil::TempPath("out.json");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--headless", "--script", script, "--dump-on-exit", script}, "--dump-on-exit '"},
      {{"--script", script, "--record", "/tmp/../" + script.substr(1)}, "is the script being played"},
      {{"--script", script, "--record", other, "--dump-on-exit", other}, "--record and --dump-on-exit name the same file"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv{TavrinExe()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = RunProcess(argv);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    std::ifstream in(script);
    std::string line;
    EXPECT_TRUE(std::getline(in, line) && line == "tick 1") << "the script was touched";
  }
  std::remove(script.c_str());
  std::remove(other.c_str());
}

}  // namespace
