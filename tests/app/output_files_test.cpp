// Every file the program writes (recording, final dump, screenshot), run as a user would: a run
// that fails leaves the earlier file as it was, a full disk is one line on stderr and exit 1 with no
// partial file, and one file under two names is refused before anything is written.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "app_test_env.h"
#include "run_process.h"

namespace {

namespace fs = std::filesystem;
using testutil::RunProcess;
using testutil::TavrinExe;

struct OutputKind {
  const char* name;
  const char* flag;
  bool window;  // needs the X server
};

constexpr OutputKind kKinds[] = {
    {"recording", "--record", true},
    {"dump", "--dump-on-exit", false},
    {"screenshot", "--screenshot", true},
};

class OutputFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testutil::TempPath("outputs");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    good_ = Put("good.txt", "click btnPlay\ntick 3\n");
    bad_ = Put("bad.txt", "click btnPlay\nfly-to-the-moon\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Put(const std::string& name, const std::string& text) const {
    const std::string path = (fs::path(dir_) / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The folder's files other than the scripts: a temporary file left behind would show here.
  std::vector<std::string> Outputs() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      if (n != "good.txt" && n != "bad.txt") names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The program's arguments to write `kind` to `path` after `script`.
  static std::vector<std::string> Args(const OutputKind& kind, const std::string& script, const std::string& path) {
    std::vector<std::string> a{TavrinExe()};
    if (kind.window) a.insert(a.end(), {"--size", "320x200"});
    else a.push_back("--headless");
    a.insert(a.end(), {"--seed", "3", "--script", script});
    if (std::string(kind.flag) == "--record") a.push_back("--quit-after-script");
    a.insert(a.end(), {kind.flag, path});
    return a;
  }
  bool Skip(const OutputKind& kind) const { return kind.window && !testutil::HaveDisplay(); }
  // The failure is told in one line (a machine without sound says so on a line of its own).
  static size_t WriteErrors(const std::string& err) {
    size_t n = 0;
    for (const std::string& line : testutil::Lines(err)) n += line.find("cannot write") != std::string::npos;
    return n;
  }

  std::string dir_, good_, bad_;
};

// Before the script's bad line or a missing display stops the run, nothing has replaced the file.
TEST_F(OutputFiles, AnEarlierFileSurvivesARunThatFails) {
  for (const OutputKind& kind : kKinds) {
    const std::string path = Put("keep.out", "precious\n");
    testutil::ProcessOptions o;
    std::string script = bad_;
    if (std::string(kind.flag) == "--record") {
      o.env = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};  // fails before the window opens
      script = good_;
    } else if (Skip(kind)) {
      continue;
    }
    const auto r = RunProcess(Args(kind, script, path), o);
    EXPECT_NE(r.exitCode, 0) << kind.name;
    EXPECT_EQ(Read(path), "precious\n") << kind.name;
    EXPECT_EQ(Outputs(), std::vector<std::string>{"keep.out"}) << kind.name;
  }
}

// Writes fail past a file size limit (EFBIG) as on a full disk; /dev/full fails each write with ENOSPC.
TEST_F(OutputFiles, AFullDiskIsExitOneOneLineAndNoPartialFile) {
  for (const OutputKind& kind : kKinds) {
    if (Skip(kind)) continue;
    const std::string path = Put("keep.out", "precious\n");
    std::vector<std::string> limited{"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 0; exec \"$@\"", "sh"};
    const auto args = Args(kind, good_, path);
    limited.insert(limited.end(), args.begin(), args.end());
    auto r = RunProcess(limited);
    EXPECT_EQ(r.exitCode, 1) << kind.name << ": " << r.err;
    EXPECT_EQ(WriteErrors(r.err), 1u) << kind.name << ": " << r.err;
    EXPECT_NE(r.err.find(std::strerror(EFBIG)), std::string::npos) << kind.name << ": " << r.err;
    EXPECT_EQ(Read(path), "precious\n") << kind.name;
    EXPECT_EQ(Outputs(), std::vector<std::string>{"keep.out"}) << kind.name;

    r = RunProcess(Args(kind, good_, "/dev/full"));
    EXPECT_EQ(r.exitCode, 1) << kind.name << ": " << r.err;
    EXPECT_EQ(WriteErrors(r.err), 1u) << kind.name << ": " << r.err;
    EXPECT_NE(r.err.find(std::strerror(ENOSPC)), std::string::npos) << kind.name << ": " << r.err;
  }
}

// "a.txt" and "./a.txt" from the working folder, or a path through "..", name one file whether it
// exists yet or not; the check comes before any window opens.
TEST_F(OutputFiles, OneFileUnderTwoNamesIsRefused) {
  const std::string name = "tavrin_same_" + std::to_string(::getpid()) + ".txt";
  const std::string viaParent = "../" + fs::current_path().filename().string() + "/" + name;
  for (const bool exists : {false, true}) {
    if (exists) std::ofstream(name) << "precious\n";
    for (size_t i = 0; i < std::size(kKinds); ++i) {
      for (size_t j = i + 1; j < std::size(kKinds); ++j) {
        std::vector<std::string> a{TavrinExe(), "--size", "320x200", "--script", good_, "--quit-after-script"};
        a.insert(a.end(), {kKinds[i].flag, name, kKinds[j].flag, j % 2 ? "./" + name : viaParent});
        const auto r = RunProcess(a);
        EXPECT_EQ(r.exitCode, 2) << kKinds[i].name << " and " << kKinds[j].name << ": " << r.err;
        EXPECT_NE(r.err.find("name the same file"), std::string::npos) << r.err;
        EXPECT_EQ(fs::exists(name), exists) << kKinds[i].name << " and " << kKinds[j].name;
        if (exists) {
          EXPECT_EQ(Read(name), "precious\n");
        }
      }
    }
  }
  fs::remove(name);
}

}  // namespace
