// The game as a player meets it: the real program in a window of a private X server with Mesa's
// software renderer, driven with xdotool (click Play, hold Z, tap Space, drag the joystick right,
// Escape, let the game run, close the window). Screenshots taken along the way are checked by
// pixels; the recording the game wrote is then replayed headless and must end in the dump the
// window wrote on exit, field for field.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>
#include "../app/app_test_env.h"
#include "../app/run_process.h"
#include "background_process.h"
#include "framework/animation.h"
#include "framework/form.h"
#include "game/entry.h"
#include "x_display.h"

namespace {

// The window, smaller than the game's smallest layout: the form is laid out at that layout's size
// and drawn scaled down, so mouse positions and the recording's size go through the scaling.
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kPixelsPerUnit = float(kWidth) / game::kMinFormWidth;
static_assert(kHeight == int(game::kMinFormHeight * kPixelsPerUnit), "a window of the layout's aspect");

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Where a control's centre is in the window, from the game's own layout at the form's size
// (`script` first brings the layout to the screen wanted).
TPointF CentreOf(const std::string& name, const std::string& script) {
  auto form = game::CreateMainForm({.seed = 1});
  form->SetClientSize(game::kMinFormWidth, game::kMinFormHeight);
  std::ostringstream out;
  auto runner = game::MakeScriptRunner(*form, out);
  std::string error;
  EXPECT_TRUE(script.empty() || runner->RunLine(script, 1, error)) << error;
  auto* c = dynamic_cast<TControl*>(form->FindObject(name));
  EXPECT_NE(c, nullptr) << name;
  TPointF p = c ? c->LocalToAbsolute(c->LocalRect().Center()) : TPointF{};
  p = {p.X * kPixelsPerUnit, p.Y * kPixelsPerUnit};
  runner.reset();
  form.reset();
  TAnimator::Default().Reset();
  return p;
}

// The space screen: the cockpit's grey frame in the bottom-left corner over a dark sky (the menu is
// a dark blue gradient there).
bool SpaceShown(const e2e::Capture& c) {
  return c.width == kWidth && c.Luma(40, kHeight - 40, 4) > 70 && c.Luma(kWidth / 4, kHeight / 4, 20) < 60;
}

// The square around the crosshair where the player's shots fly away.
constexpr e2e::Rect kShotBox{kWidth / 2 - 120, kHeight / 2 - 120, 240, 240};

// Pixels of the player's shot colour (a flat light green).
int ShotPixels(const e2e::Capture& c) {
  int n = 0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const uint8_t* p = &c.rgba[(size_t(y) * size_t(c.width) + size_t(x)) * 4];
      if (std::abs(p[0] - 0x86) < 40 && p[1] > 0xD0 && std::abs(p[2] - 0x61) < 50) ++n;
    }
  }
  return n;
}

// Grabs the window until `shown` holds or `seconds` pass; the last picture.
e2e::Capture WaitFor(e2e::XDisplay& x, unsigned long w, double seconds, const std::function<bool(const e2e::Capture&)>& shown) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  e2e::Capture c = x.Grab(w);
  while (!shown(c) && std::chrono::steady_clock::now() < end) {
    Sleep(0.2);
    c = x.Grab(w);
  }
  return c;
}

class PlayerSession : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testutil::TempPath("e2e");
    ::mkdir(dir_.c_str(), 0755);
  }
  void TearDown() override {
    if (HasFailure()) std::printf("screenshots and logs kept in %s\n", dir_.c_str());
    else std::filesystem::remove_all(dir_);
  }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }

  // Runs xdotool on the private display.
  void Xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    testutil::ProcessOptions o;
    o.env["DISPLAY"] = display_;
    o.timeoutSeconds = 20;
    const auto r = testutil::RunProcess(argv, o);
    EXPECT_EQ(r.exitCode, 0) << "xdotool " << args.front() << ": " << r.err;
  }
  void MoveTo(unsigned long window, TPointF p) {
    Xdo({"mousemove", "--window", std::to_string(window), std::to_string(int(p.X)), std::to_string(int(p.Y))});
  }

  std::string dir_, display_;
};

TEST_F(PlayerSession, PlaysInARealWindowAndReplaysHeadlessToTheSameState) {
  const TPointF play = CentreOf("btnPlay", "");
  const TPointF stick = CentreOf("NVXJoystick1", "click btnPlay");

  e2e::XDisplay x(1600, 900, File("xvfb.log"));
  ASSERT_TRUE(x.Ok()) << x.Error();
  display_ = x.Name();
  e2e::BackgroundProcess game({testutil::TavrinExe(), "--seed", "7", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                               "--record", File("recording.txt"), "--dump-on-exit", File("dump.json")},
                              {{"DISPLAY", display_}, {"LIBGL_ALWAYS_SOFTWARE", "1"}}, File("out.txt"), File("err.txt"));
  ASSERT_TRUE(game.Error().empty()) << game.Error();
  const unsigned long w = x.WaitForWindow("Tavrin", 60);
  ASSERT_NE(w, 0u) << "no window titled Tavrin; stderr: " << ReadFile(File("err.txt"));

  // The menu: the first picture the player sees, with the Play button lit.
  const e2e::Capture menu = WaitFor(x, w, 30, [&](const e2e::Capture& c) { return c.Luma(int(play.X), int(play.Y), 4) > 60; });
  menu.WritePng(File("1-menu.png"));
  EXPECT_GT(menu.Luma(int(play.X), int(play.Y), 4), 60) << "the menu never showed its Play button";

  MoveTo(w, play);
  Sleep(0.3);
  Xdo({"click", "1"});
  const e2e::Capture space = WaitFor(x, w, 20, SpaceShown);
  space.WritePng(File("2-space.png"));
  ASSERT_TRUE(SpaceShown(space)) << "Play did not lead to the space screen";

  Xdo({"keydown", "z"});
  Sleep(1);
  Xdo({"keyup", "z"});
  Xdo({"key", "Escape"});  // the ship stops: the shot flies straight away from the crosshair
  Sleep(0.5);
  const e2e::Capture beforeShot = x.Grab(w);
  beforeShot.WritePng(File("3-before-shot.png"));
  // Five taps, each long enough for the game's tick to see the key held. A shot is big only for its
  // first few hundredths of a second (it flies 1.5 units a tick), so the middle of the window is
  // grabbed all the while and the picture with the most shot-coloured pixels kept.
  const int before = ShotPixels(beforeShot.Crop(kShotBox));
  std::vector<e2e::Capture> burst;
  auto grabFor = [&](double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do burst.push_back(x.Grab(w, kShotBox.x, kShotBox.y, kShotBox.w, kShotBox.h));
    while (std::chrono::steady_clock::now() < end);
  };
  for (int tap = 0; tap < 5; ++tap) {
    Xdo({"keydown", "space"});
    grabFor(0.12);
    Xdo({"keyup", "space"});
    grabFor(0.15);
  }
  int most = -1;
  size_t best = 0;
  for (size_t i = 0; i < burst.size(); ++i) {
    if (const int n = ShotPixels(burst[i]); n > most) most = n, best = i;
  }
  burst[best].WritePng(File("4-shot.png"));
  EXPECT_GE(most - before, 3) << "no shot seen in front of the ship (shot-coloured pixels: " << most << " vs " << before << " before)";

  MoveTo(w, stick);
  Xdo({"mousedown", "1"});
  for (int dx = 10; dx <= 60; dx += 10) {
    MoveTo(w, {stick.X + float(dx), stick.Y});
    Sleep(0.1);
  }
  Xdo({"mouseup", "1"});
  Sleep(0.5);
  const e2e::Capture turned = x.Grab(w);
  turned.WritePng(File("5-turned.png"));
  const double skyChange = turned.Difference(beforeShot, 20, 30, kWidth - 20, kHeight / 2);
  EXPECT_GT(skyChange, 6) << "the view did not turn after the joystick drag";

  Sleep(2);  // the game runs on its own for a while
  x.RequestClose(w);
  ASSERT_EQ(game.Wait(60), 0) << ReadFile(File("err.txt"));

  // The recording replays headless, with the command of its first line, to the state the window
  // ended in.
  const std::string recording = ReadFile(File("recording.txt"));
  std::smatch m;
  const std::string header = recording.substr(0, recording.find('\n'));
  ASSERT_TRUE(std::regex_match(header, m, std::regex(R"(# replay: tavrin (--headless --seed 7 --size 1600x900) --script (\S+))")))
      << header;
  EXPECT_EQ(m[2].str(), File("recording.txt"));
  const auto replay = testutil::RunProcess(
      {testutil::TavrinExe(), "--headless", "--seed", "7", "--size", "1600x900", "--script", File("recording.txt")});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  const auto lines = testutil::Lines(replay.out);
  ASSERT_FALSE(lines.empty());
  const auto replayed = nlohmann::json::parse(lines.back());
  const auto windowed = nlohmann::json::parse(ReadFile(File("dump.json")));
  for (auto& [key, value] : windowed.items()) EXPECT_EQ(replayed[key], value) << "field " << key;
  EXPECT_EQ(windowed["screen"], "space");
  EXPECT_LT(windowed["state"]["nbBalles"].get<int>(), 20);
  EXPECT_GT(windowed["rig"]["heading"].get<double>(), 10);
  EXPECT_GT(windowed["tick"].get<int>(), 300);
  std::printf("sky change %.1f, shot pixels %d (before %d) in the best of %zu grabs, %d firings\n", skyChange, most,
              before, burst.size(), windowed["tick"].get<int>());
}

}  // namespace
