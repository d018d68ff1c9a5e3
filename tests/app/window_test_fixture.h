#pragma once
// A test that runs tavrin in a real window (skipped without an X server) and removes the files it
// wrote for it.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include "app_test_env.h"

namespace testutil {

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run through scripts/test, which starts an Xvfb";
  }
  std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = TempPath(name);
    std::ofstream(path) << text;
    files_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const auto& f : files_) std::remove(f.c_str());
  }
  std::vector<std::string> files_;
};

}  // namespace testutil
