#pragma once
// Where the tests find the program, and whether a display is there for the window tests.
#include <unistd.h>
#include <cstdlib>
#include <string>

namespace testutil {

inline std::string TavrinExe() { return TAVRIN_EXE; }

// The window tests need an X server (the test command starts an Xvfb and sets DISPLAY).
inline bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d != nullptr && d[0] != '\0';
}

// A fresh file name in the test's temporary folder.
inline std::string TempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && dir[0] ? dir : "/tmp") + "/tavrin_app_test_" + std::to_string(::getpid()) + "_" + name;
}

}  // namespace testutil
