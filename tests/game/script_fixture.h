#pragma once
// A main form driven through the script driver, as the headless run drives it, with the dump parsed.
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include "framework/animation.h"
#include "game/entry.h"
#include "game/uMain.h"
#include "game/uURL.h"

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TAnimator::Default().Reset();
    tUrlOpen::ClearRequested();
    tUrlOpen::SetOpener({});
    form_ = game::CreateMainForm({.seed = 1234});
    form_->SetClientSize(1920, 1080);
    runner_ = game::MakeScriptRunner(*form_, out_);
  }
  void TearDown() override {
    runner_.reset();
    form_.reset();
    TAnimator::Default().Reset();
    tUrlOpen::SetOpener({});
  }

  TfMain& F() { return static_cast<TfMain&>(*form_); }

  // Runs every line of `script`; a bad line fails the test.
  void Run(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
      ++lineNo_;
      std::string error;
      ASSERT_TRUE(runner_->RunLine(line, lineNo_, error)) << error;
    }
  }

  // Runs one line that must be refused; returns the error.
  std::string Refused(const std::string& line) {
    std::string error;
    ++lineNo_;
    EXPECT_FALSE(runner_->RunLine(line, lineNo_, error)) << line;
    return error;
  }

  // The state as `dump` prints it, parsed; also keeps the raw line.
  nlohmann::json Dump() {
    out_.str("");
    Run("dump");
    rawDump_ = out_.str();
    return nlohmann::json::parse(rawDump_);
  }

  std::string rawDump_;
  int lineNo_ = 0;
  std::ostringstream out_;
  std::unique_ptr<TForm> form_;
  std::unique_ptr<game::ScriptRunner> runner_;
};
