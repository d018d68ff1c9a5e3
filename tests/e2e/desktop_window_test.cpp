// The game's window on a desktop with a window manager (openbox on a private X server), checked as
// a person would with xdotool, xwininfo and xprop: the window's class and icon, F11 twice bringing
// back the window as it was, and every way of ending the run (the window destroyed by another
// program, SIGTERM, SIGINT) leaving the recording and the final state written in full.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>
#include "../app/app_test_env.h"
#include "../app/run_process.h"
#include "background_process.h"
#include "x_display.h"

namespace {

constexpr int kScreenW = 1920, kScreenH = 1080;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Polls `done` every 0.2 s for up to `seconds`; whether it came true.
bool WaitUntil(double seconds, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    Sleep(0.2);
  }
  return true;
}

// A window's place and size as xwininfo reports them, and its _NET_WM_STATE as xprop does.
struct Geometry {
  int x = -1, y = -1, w = -1, h = -1;
  std::string state;
  bool operator==(const Geometry& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
  bool Maximised() const { return state.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos; }
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.w << "x" << g.h << "+" << g.x << "+" << g.y << " [" << g.state << "]";
}

int Field(const std::string& text, const std::string& label) {
  std::smatch m;
  return std::regex_search(text, m, std::regex(label + ":\\s+(-?\\d+)")) ? std::stoi(m[1]) : -1;
}

class DesktopSession : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testutil::TempPath("desktop");
    ::mkdir(dir_.c_str(), 0755);
    x_ = std::make_unique<e2e::XDisplay>(kScreenW, kScreenH, File("xvfb.log"));
    ASSERT_TRUE(x_->Ok()) << x_->Error();
    wm_ = std::make_unique<e2e::BackgroundProcess>(std::vector<std::string>{"/usr/bin/openbox"},
                                                   std::map<std::string, std::string>{{"DISPLAY", x_->Name()}},
                                                   File("wm-out.txt"), File("wm-err.txt"));
    ASSERT_TRUE(wm_->Error().empty()) << wm_->Error();
    // The window manager is up once it names itself on the root window.
    ASSERT_TRUE(WaitUntil(30, [&] { return Tool({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos; }))
        << "openbox did not start: " << ReadFile(File("wm-err.txt"));
  }
  void TearDown() override {
    game_.reset();
    wm_.reset();
    x_.reset();
    if (HasFailure()) std::printf("logs kept in %s\n", dir_.c_str());
    else std::filesystem::remove_all(dir_);
  }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }

  // Runs an X tool (a full path) on the private display; its standard output.
  std::string Tool(const std::vector<std::string>& argv) {
    testutil::ProcessOptions o;
    o.env["DISPLAY"] = x_->Name();
    o.timeoutSeconds = 30;
    return testutil::RunProcess(argv, o).out;
  }

  // Starts the game and waits for its window; the window's id in decimal ("" when none came). The
  // player's folders are the test's own (`xdg/config`, `xdg/data`), never the tester's.
  std::string StartGame(std::vector<std::string> args) {
    args.insert(args.begin(), testutil::TavrinExe());
    game_ = std::make_unique<e2e::BackgroundProcess>(
        args,
        std::map<std::string, std::string>{
            {"DISPLAY", x_->Name()}, {"XDG_CONFIG_HOME", File("xdg/config")}, {"XDG_DATA_HOME", File("xdg/data")}},
        File("out.txt"), File("err.txt"));
    std::string id;
    WaitUntil(60, [&] {
      std::istringstream found(Tool({"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(game_->Pid())}));
      std::getline(found, id);
      return !id.empty() || !game_->Running();
    });
    return id;
  }

  Geometry GeometryOf(const std::string& window) {
    const std::string info = Tool({"/usr/bin/xwininfo", "-id", window});
    Geometry g{Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"), Field(info, "Width"),
               Field(info, "Height")};
    g.state = Tool({"/usr/bin/xprop", "-id", window, "_NET_WM_STATE"});
    return g;
  }

  // Waits until the window's geometry holds still for a second (the window manager has placed it).
  Geometry SettledGeometry(const std::string& window) {
    Geometry last = GeometryOf(window), now;
    WaitUntil(20, [&] {
      Sleep(1);
      now = GeometryOf(window);
      const bool same = now == last && now.state == last.state;
      last = now;
      return same;
    });
    return last;
  }

  void PressF11(const std::string& window) {
    Tool({"/usr/bin/xdotool", "windowactivate", "--sync", window});
    Tool({"/usr/bin/xdotool", "key", "--clearmodifiers", "F11"});
  }

  std::string dir_;
  std::unique_ptr<e2e::XDisplay> x_;
  std::unique_ptr<e2e::BackgroundProcess> wm_, game_;
};

TEST_F(DesktopSession, WindowCarriesTheLauncherClassAndTheGameIcon) {
  const std::string w = StartGame({"--seed", "3"});
  ASSERT_FALSE(w.empty()) << "no window; stderr: " << ReadFile(File("err.txt"));
  // The class the desktop entry's StartupWMClass names, so a dock matches the window to its launcher.
  const std::string entry = ReadFile(std::string(TAVRIN_SOURCE_DIR) + "/data/io.github.tavrin.Tavrin.desktop");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(entry, m, std::regex("\\nStartupWMClass=([^\\n]+)"))) << entry;
  EXPECT_NE(Tool({"/usr/bin/xprop", "-id", w, "WM_CLASS"}).find("\"" + m[1].str() + "\""), std::string::npos);
  // The generated 256 x 256 icon, not SDL's default one (its size only: xprop shows no larger icon).
  // The game sets it just after the window appears, so it may take a moment to show.
  std::string icon;
  EXPECT_TRUE(WaitUntil(10, [&] {
    icon = Tool({"/usr/bin/xprop", "-len", "8", "-id", w, "_NET_WM_ICON"});
    return icon.find("Icon (256 x 256)") != std::string::npos;
  })) << icon;
}

TEST_F(DesktopSession, LeavingFullscreenBringsBackTheWindowAsItWas) {
  for (const std::vector<std::string>& size : {std::vector<std::string>{}, std::vector<std::string>{"--size", "1280x720"}}) {
    const std::string label = size.empty() ? "maximised" : "1280x720";
    std::vector<std::string> args{"--seed", "3"};
    args.insert(args.end(), size.begin(), size.end());
    const std::string w = StartGame(args);
    ASSERT_FALSE(w.empty()) << label << ": no window; stderr: " << ReadFile(File("err.txt"));
    const Geometry before = SettledGeometry(w);
    EXPECT_EQ(before.Maximised(), size.empty()) << label << ": " << before;

    PressF11(w);
    Geometry full;
    EXPECT_TRUE(WaitUntil(20, [&] { full = GeometryOf(w); return full == Geometry{0, 0, kScreenW, kScreenH}; }))
        << label << ": fullscreen is " << full;
    PressF11(w);
    Geometry after;
    EXPECT_TRUE(WaitUntil(20, [&] { after = GeometryOf(w); return after == before && after.Maximised() == before.Maximised(); }))
        << label << ": before " << before << ", after " << after;
    kill(game_->Pid(), SIGTERM);
    EXPECT_EQ(game_->Wait(60), 0) << label;
  }
}

// F11 is the fullscreen setting too: written at once, so the next run opens fullscreen, and
// turned back by the next F11. A scripted run writes the folder --config-dir gives it, and never
// the player's own file.
TEST_F(DesktopSession, F11IsRememberedInTheSettings) {
  const std::string given = File("given"), own = File("xdg/config/tavrin/settings.json");
  ::mkdir(given.c_str(), 0755);
  const std::string script = File("script.txt");
  std::ofstream(script) << "tick 1\n";
  auto fullscreenIn = [&](const std::string& file) {
    std::smatch m;
    const std::string text = ReadFile(file);
    return std::regex_search(text, m, std::regex("\"fullscreen\"\\s*:\\s*(true|false)")) ? m[1].str() : "none";
  };
  struct Run {
    const char* label;
    std::vector<std::string> args;
    std::string file;       // the settings file the run reads
    const char* startsAs;   // the setting in it when the run starts
    bool writes;            // whether F11 is written to it
  };
  for (const Run& run : {Run{"player", {}, own, "none", true}, Run{"player again", {}, own, "true", true},
                         Run{"script", {"--script", script, "--config-dir", given}, given + "/settings.json", "none", true},
                         Run{"script, own file", {"--script", script}, own, "false", false}}) {
    SCOPED_TRACE(run.label);
    std::vector<std::string> args{"--seed", "3", "--size", "1280x720"};
    args.insert(args.end(), run.args.begin(), run.args.end());
    const std::string w = StartGame(args);
    ASSERT_FALSE(w.empty()) << "no window; stderr: " << ReadFile(File("err.txt"));
    const bool full = std::string(run.startsAs) == "true";
    Geometry g;
    EXPECT_TRUE(WaitUntil(20, [&] {
      g = GeometryOf(w);
      return (g == Geometry{0, 0, kScreenW, kScreenH}) == full && g.w > 0;
    })) << g;
    SettledGeometry(w);
    PressF11(w);
    const std::string now = full ? "false" : "true";
    if (!run.writes) {
      // The player's file stays as it was, whatever F11 did to the window.
      EXPECT_TRUE(WaitUntil(20, [&] { g = GeometryOf(w); return (g == Geometry{0, 0, kScreenW, kScreenH}) != full; })) << g;
      Sleep(1);
      EXPECT_EQ(fullscreenIn(run.file), run.startsAs);
    } else {
      EXPECT_TRUE(WaitUntil(20, [&] { return fullscreenIn(run.file) == now; })) << ReadFile(run.file);
    }
    kill(game_->Pid(), SIGTERM);
    EXPECT_EQ(game_->Wait(60), 0) << ReadFile(File("err.txt"));
    EXPECT_EQ(fullscreenIn(run.file), run.writes ? now : run.startsAs);
  }
}

TEST_F(DesktopSession, DestroyedWindowAndStopSignalsEndTheRunWithItsFilesWhole) {
  for (const std::string way : {"windowclose", "SIGTERM", "SIGINT"}) {
    const std::string record = File(way + ".txt"), dump = File(way + ".json");
    const std::string w = StartGame({"--seed", "5", "--record", record, "--dump-on-exit", dump});
    ASSERT_FALSE(w.empty()) << way << ": no window; stderr: " << ReadFile(File("err.txt"));
    Sleep(1);  // a few frames drawn
    if (way == "windowclose") Tool({"/usr/bin/xdotool", "windowclose", w});
    else kill(game_->Pid(), way == "SIGTERM" ? SIGTERM : SIGINT);
    EXPECT_EQ(game_->Wait(60), 0) << way << "; stderr: " << ReadFile(File("err.txt"));
    EXPECT_EQ(ReadFile(File("err.txt")).find("X Error"), std::string::npos) << way;
    // The recording ends as a finished one does: its last line is the final dump.
    const std::vector<std::string> lines = testutil::Lines(ReadFile(record));
    ASSERT_FALSE(lines.empty()) << way;
    EXPECT_EQ(lines.front().rfind("# replay:", 0), 0u) << way;
    EXPECT_EQ(lines.back(), "dump") << way;
    const std::string state = ReadFile(dump);
    EXPECT_EQ(state.rfind("{\"tick\":", 0), 0u) << way << ": " << state.substr(0, 80);
  }
}

}  // namespace
