// The sound as a player hears it, through OpenAL Soft's wave backend, which writes what it would
// play into a WAV file in real time. A scripted game in a real window (private X server) fires
// three shots with xdotool and flies slowly into a bonus box; the sounds the game started are
// traced with the device's clock, and the file must be loud just after each of them. Muted, the
// same game leaves the file silent.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include "../app/app_test_env.h"
#include "../app/run_process.h"
#include "background_process.h"
#include "x_display.h"

namespace {

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Started {
  std::string sound;
  double at;  // the device's clock: the position in the WAV file
};

// The trace lines "audio: NAME SECONDS" of standard error.
std::vector<Started> Trace(const std::string& err) {
  std::vector<Started> out;
  const std::regex line(R"(audio: (\S+) ([0-9.]+))");
  for (std::sregex_iterator it(err.begin(), err.end(), line), end; it != end; ++it)
    out.push_back({(*it)[1].str(), std::stod((*it)[2].str())});
  return out;
}

// The largest sample magnitude (0..1) in a stretch of the file (seconds 0: to its end), measured by
// sox; -1 when sox cannot read it.
double Peak(const std::string& wav, double from, double seconds) {
  char start[32], length[32];
  std::snprintf(start, sizeof start, "%.3f", from);
  std::snprintf(length, sizeof length, "%.3f", seconds);
  std::vector<std::string> argv{"/usr/bin/sox", wav, "-n", "trim", start};
  if (seconds > 0) argv.push_back(length);
  argv.push_back("stat");
  const auto r = testutil::RunProcess(argv);
  std::smatch m;
  const std::regex peak(R"(Maximum amplitude:\s+([-0-9.e]+))");
  if (!std::regex_search(r.err, m, peak)) return -1;
  return std::stod(m[1].str());
}

class SoundSession : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testutil::TempPath("sound");
    ::mkdir(dir_.c_str(), 0755);
  }
  void TearDown() override {
    if (HasFailure()) std::printf("logs and WAV files kept in %s\n", dir_.c_str());
    else std::filesystem::remove_all(dir_);
  }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }

  void Xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    testutil::ProcessOptions o;
    o.env["DISPLAY"] = display_;
    o.timeoutSeconds = 20;
    const auto r = testutil::RunProcess(argv, o);
    EXPECT_EQ(r.exitCode, 0) << "xdotool " << args.front() << ": " << r.err;
  }

  // Plays the scripted game with three shots and a bonus; returns the sounds traced, the WAV in `wav`.
  std::vector<Started> Play(const std::string& name, bool muted, std::string& wav) {
    wav = File(name + ".wav");
    const std::string conf = File(name + ".conf");
    std::ofstream(conf) << "[general]\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n[wave]\nfile = "
                        << wav << "\n";
    // The space screen, the saucers stopped and far off, a bonus box just ahead of the slowly moving ship.
    std::ofstream script(File(name + ".txt"));
    script << "click btnPlay\npatrols off\n";
    for (int i = 0; i < 25; ++i) script << "place saucer:" << i << " " << (120 + i) << " 0 -140\n";
    script << kApproach;
    script.close();

    e2e::XDisplay x(800, 600, File(name + "-xvfb.log"));
    EXPECT_TRUE(x.Ok()) << x.Error();
    if (!x.Ok()) return {};
    display_ = x.Name();
    std::vector<std::string> argv{testutil::TavrinExe(), "--seed", "7", "--size", "640x360", "--script",
                                  File(name + ".txt"), "--music-volume", "0"};
    if (muted) argv.push_back("--mute");
    e2e::BackgroundProcess game(argv,
                                {{"DISPLAY", display_}, {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"ALSOFT_DRIVERS", "wave"},
                                 {"ALSOFT_CONF", conf}, {"TAVRIN_AUDIO_TRACE", "1"}},
                                File(name + "-out.txt"), File(name + "-err.txt"));
    EXPECT_TRUE(game.Error().empty()) << game.Error();
    const unsigned long w = x.WaitForWindow("Tavrin", 60);
    EXPECT_NE(w, 0u) << ReadFile(File(name + "-err.txt"));
    if (w == 0) return {};
    // The first frames are slow on a software renderer (textures, shaders): the game takes keys once
    // the cockpit's grey frame is on screen.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (x.Grab(w).Luma(20, 340, 4) < 70 && std::chrono::steady_clock::now() < end) Sleep(0.2);
    Sleep(1);
    Xdo({"windowfocus", "--sync", std::to_string(w)});
    // Each press held, and each release kept, long enough for the game to see them in different
    // frames: on a loaded machine a software-rendered frame can take most of a second.
    for (int shot = 0; shot < 3; ++shot) {
      Xdo({"keydown", "space"});
      Sleep(1.2);
      Xdo({"keyup", "space"});
      Sleep(1.2);
    }
    Sleep(1);  // the ship has reached the box by now
    x.RequestClose(w);
    EXPECT_EQ(game.Wait(60), 0) << ReadFile(File(name + "-err.txt"));
    return Trace(ReadFile(File(name + "-err.txt")));
  }

  static const char* const kApproach;
  std::string display_, dir_;
};

// Box 0 a little ahead of the ship, which creeps towards it at a unit a second: taken about four
// seconds in, after the shots.
const char* const SoundSession::kApproach = "place box:0 0 0 46\nset vitesse -0.01\n";

int Count(const std::vector<Started>& trace, const std::string& prefix) {
  int n = 0;
  for (const Started& s : trace) n += s.sound.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

TEST_F(SoundSession, EachShotAndTheBonusAreHeardAndMutingSilencesThem) {
  std::string wav;
  const std::vector<Started> trace = Play("loud", false, wav);
  ASSERT_EQ(Count(trace, "player-shot"), 3) << ReadFile(File("loud-err.txt"));
  ASSERT_EQ(Count(trace, "bonus-"), 1) << ReadFile(File("loud-err.txt"));
  for (const Started& s : trace) {
    if (s.sound != "player-shot" && s.sound.rfind("bonus-", 0) != 0) continue;
    SCOPED_TRACE(s.sound + " at " + std::to_string(s.at));
    // Heard within the frames that follow (a mixing step is 20 ms), well above the hum of a ship
    // creeping along.
    EXPECT_GT(Peak(wav, s.at, 0.15), 0.05);
  }

  std::string mutedWav;
  const std::vector<Started> muted = Play("muted", true, mutedWav);
  EXPECT_EQ(Count(muted, "player-shot"), 3) << "the game played the same";
  EXPECT_EQ(Count(muted, "bonus-"), 1);
  const double mutedPeak = Peak(mutedWav, 0, 0);
  EXPECT_GE(mutedPeak, 0) << "sox could read the file";
  EXPECT_LT(mutedPeak, 1e-4) << "muted, the whole file is silent";
}

}  // namespace
