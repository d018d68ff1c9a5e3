// The menu and the space screen as the real window draws them (software OpenGL under Xvfb),
// checked by their pixels: the buttons, the crosshair, the cockpit's console, the sky.
#include <stb_image.h>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // (r, g, b) at (x, y).
  const unsigned char* At(int x, int y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
};

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs(path);
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Runs the game to a screenshot, after `script` when it is not empty. No shell: the arguments go
// to the program as they are.
int RunGame(const std::string& script, const std::string& png, const std::string& path = "") {
  std::vector<std::string> args;
  if (!std::getenv("DISPLAY")) args = {"xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"};
  args.insert(args.end(), {TAVRIN_EXE, "--size", "1920x1080", "--seed", "3"});
  if (!script.empty()) {
    const std::string file = png + ".txt";
    std::ofstream(file) << script;
    args.insert(args.end(), {"--script", file});
  }
  args.insert(args.end(), {"--screenshot", png});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The environment, with PATH replaced when one is given.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (path.empty() || std::string(*e).rfind("PATH=", 0) != 0) env.emplace_back(*e);
  if (!path.empty()) env.push_back("PATH=" + path);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Picture Shoot(const std::string& script, const std::string& name, const std::string& path = "") {
  Picture p;
  const std::string png = ::testing::TempDir() + "tavrin_" + name + ".png";
  std::remove(png.c_str());
  EXPECT_EQ(RunGame(script, png, path), 0) << name;
  int n = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(png.c_str(), &p.width, &p.height, &n, 4), stbi_image_free);
  if (data) p.rgba.assign(data.get(), data.get() + size_t(p.width) * p.height * 4);
  return p;
}

// Pixels of the box [x0, x1) x [y0, y1) that satisfy `test`.
template <class Test>
int Count(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += test(p.At(x, y)) ? 1 : 0;
  return n;
}

double MeanBrightness(const Picture& p, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; y += 5)
    for (int x = x0; x < x1; x += 5, ++n) sum += (p.At(x, y)[0] + p.At(x, y)[1] + p.At(x, y)[2]) / 3.0;
  return n ? sum / n : 0;
}

bool Blue(const unsigned char* c) { return c[2] > 120 && c[2] > c[0] + 60; }

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !OnPath("xvfb-run")) GTEST_SKIP() << "no X display and no xvfb-run";
  }
};

TEST_F(Screenshots, MenuShowsTheTitleAndTheThreeBlueButtons) {
  const Picture p = Shoot("", "menu");
  ASSERT_EQ(p.width, 1920);
  ASSERT_EQ(p.height, 1080);
  // The buttons are stacked in the middle: Play, How to play, Quit, 70 pixels apart.
  for (int y : {525, 595, 665}) EXPECT_TRUE(Blue(p.At(790, y))) << "button at y " << y;  // left of the captions
  // Outside them, the background is dark, and the title picture is in the top band.
  EXPECT_LT(MeanBrightness(p, 0, 800, 600, 1000), 40);
  EXPECT_GT(Count(p, 0, 0, 1920, 193, [](const unsigned char* c) { return c[0] > 200 && c[1] > 100; }), 1000);
}

// The title keeps its proportions: 512 x 256 fitted into its 1920 x 193 strip is 386 x 193, centred
// on x = 960. Swinging 10 degrees either way about its centre, it stays within 207 pixels of the
// centre across and inside the strip, at both ends of the swing.
TEST_F(Screenshots, TitleKeepsItsShapeCentredAtBothEndsOfItsSwing) {
  constexpr int kGearLeft = 1800;  // the settings gear in the top-right corner is left out
  const auto title = [](const unsigned char* c) { return c[0] > 200 && c[1] > 100; };
  for (const char* ticks : {"", "tick 200\n"}) {
    const Picture p = Shoot(ticks, std::string("title") + (*ticks ? "_right" : "_left"));
    ASSERT_EQ(p.width, 1920) << ticks;
    int n = 0, outside = 0;
    double sumX = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < kGearLeft; ++x) {
        if (!title(p.At(x, y))) continue;
        ++n;
        sumX += x;
        if (x < 753 || x > 1167 || y < 2 || y >= 193) ++outside;
      }
    EXPECT_GT(n, 3000) << ticks;
    EXPECT_EQ(outside, 0) << ticks;
    EXPECT_NEAR(n ? sumX / n : 0, 960, 40) << ticks;
  }
}

// With no link handler on the PATH, a credit link names itself in pale yellow letters left of the
// panel's OK picture (the panel's lower band, 1920 x 1080: x 720..920, y 700..735).
TEST_F(Screenshots, ALinkWithNoHandlerSaysItCouldNotBeOpened) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: xvfb-run is looked for on the PATH";
  const std::string empty = ::testing::TempDir() + "tavrin_no_handler";
  mkdir(empty.c_str(), 0755);
  const auto yellow = [](const unsigned char* c) { return c[0] > 200 && c[1] > 190 && c[2] > 120 && c[2] < 215; };
  const std::string panel = "click btnHowToPlay\ntick 40\n";
  const Picture before = Shoot(panel, "link_before", empty);
  const Picture after = Shoot(panel + "click Label11\ntick 5\n", "link_failed", empty);
  ASSERT_EQ(after.width, 1920);
  EXPECT_EQ(Count(before, 715, 698, 925, 738, yellow), 0);
  EXPECT_GT(Count(after, 715, 698, 925, 738, yellow), 150);
}

TEST_F(Screenshots, SpaceScreenShowsSkyCockpitDashboardAndCrosshair) {
  const Picture p = Shoot("click btnPlay\ntick 20\n", "space");
  ASSERT_EQ(p.width, 1920);
  ASSERT_EQ(p.height, 1080);
  // The crosshair's pale green lines at the centre.
  EXPECT_GT(Count(p, 935, 515, 985, 565, [](const unsigned char* c) { return c[1] > 120 && c[1] > c[0] + 20; }), 50);
  // The sky fills the window above the console: not black.
  EXPECT_GT(MeanBrightness(p, 200, 100, 1700, 700), 12);
  // The console at the bottom: the dashboard's blue screen, the cockpit's grey frame below it.
  EXPECT_TRUE(Blue(p.At(960, 1000)));
  const unsigned char* frame = p.At(700, 1075);
  EXPECT_TRUE(frame[0] > 15 && frame[0] < 120 && std::abs(frame[0] - frame[2]) < 40)
      << int(frame[0]) << "," << int(frame[1]) << "," << int(frame[2]);
  // The yellow post-it left of the screen.
  const unsigned char* postIt = p.At(780, 1030);
  EXPECT_TRUE(postIt[0] > 200 && postIt[1] > 200 && postIt[2] < 180)
      << int(postIt[0]) << "," << int(postIt[1]) << "," << int(postIt[2]);
}

// Bright warm or white pixels (the flash, sparks and debris rims) around the middle of the view,
// outside the crosshair.
int Warm(const Picture& p) {
  int n = 0;
  for (int y = 440; y < 640; ++y)
    for (int x = 860; x < 1060; ++x) {
      if (x > 925 && x < 995 && y > 505 && y < 575) continue;
      const unsigned char* c = p.At(x, y);
      n += c[0] > 200 && c[1] > 120 ? 1 : 0;
    }
  return n;
}

// Pixels around the middle of the view that differ plainly between two pictures of the same size.
int Changed(const Picture& a, const Picture& b) {
  int n = 0;
  for (int y = 440; y < 640; ++y)
    for (int x = 860; x < 1060; ++x) {
      const unsigned char *c = a.At(x, y), *d = b.At(x, y);
      n += std::abs(c[0] - d[0]) + std::abs(c[1] - d[1]) + std::abs(c[2] - d[2]) > 90 ? 1 : 0;
    }
  return n;
}

// A saucer 3 ahead of the ship, still; each press of the fire key hits it once.
const char* kSaucerAhead = "click btnPlay\npatrols off\nplace saucer:0 0 0 47\ntick\n";
const char* kOneHit = "keydown space\ntick\nkeyup space\n";

TEST_F(Screenshots, ABurstIsDrawnWhereTheSaucerWasAndIsGoneAfterItsTime) {
  const std::string kill = std::string(kSaucerAhead) + kOneHit + kOneHit + kOneHit + "tick 3\n";
  const Picture burst = Shoot(kill, "burst");
  const Picture after = Shoot(kill + "tick 70\n", "burst_after");
  ASSERT_EQ(burst.width, 1920);
  ASSERT_EQ(after.width, 1920);
  EXPECT_GT(Warm(burst), 3000);
  EXPECT_LT(Warm(after), 300);
}

TEST_F(Screenshots, AHitFlashIsDrawnAndIsGoneAfterItsTime) {
  // The same moments without the shot: the hull hit looks no different once its flash is over. The
  // ship touches the saucer all along; a deep shield keeps the game going, so no end message and
  // no summary (whose figures differ by the shot) cover the middle of the view.
  const std::string start = std::string(kSaucerAhead) + "set shield 100000\n";
  const std::string hit = start + kOneHit + "tick\n";
  const std::string still = start + "tick 2\n";
  const Picture flash = Shoot(hit, "hit"), plain = Shoot(still, "hit_plain");
  const Picture after = Shoot(hit + "tick 30\n", "hit_after"), plainAfter = Shoot(still + "tick 30\n", "hit_plain_after");
  for (const Picture* p : {&flash, &plain, &after, &plainAfter}) ASSERT_EQ(p->width, 1920);
  EXPECT_GT(Changed(flash, plain), 1000);
  EXPECT_LT(Changed(after, plainAfter), 100);
}

}  // namespace
