// The game with its settings: where they are read from, and what the form applies itself.
#include <gtest/gtest.h>
#include <cstdlib>
#include "framework/animation.h"
#include "game/entry.h"
#include "game/settings/settings_store.h"
#include "game/uMain.h"
#include "kit/NVXJoystick.h"
#include "temp_folder.h"

namespace {

class SettingsFormTest : public ::testing::Test {
 protected:
  void SetUp() override { TAnimator::Default().Reset(); }
  void TearDown() override {
    form_.reset();
    TAnimator::Default().Reset();
  }
  TfMain& Open(game::GameOptions options) {
    options.notify = [this](const std::string& n) { notices_.push_back(n); };
    form_ = game::CreateMainForm(options);
    return static_cast<TfMain&>(*form_);
  }

  std::unique_ptr<TForm> form_;
  std::vector<std::string> notices_;
};

TEST_F(SettingsFormTest, AFolderGivenIsReadAndApplied) {
  TempFolder dir;
  game::Settings s;
  s.joystickSensitivity = 200;
  s.showFrameRate = true;
  std::string error;
  ASSERT_TRUE(game::SaveSettings(dir.Path(), s, error)) << error;
  TfMain& f = Open({.configDir = dir.Path()});
  EXPECT_EQ(f.NVXJoystick1->Sensitivity(), 200);
  EXPECT_TRUE(f.lblFrameRate->Visible());
  EXPECT_TRUE(notices_.empty());
  // A change applies at once.
  s.joystickSensitivity = 30;
  f.playerSettings.Set(s);
  EXPECT_EQ(f.NVXJoystick1->Sensitivity(), 30);
}

// Without a folder nothing of the user's is read, even where the XDG variables point.
TEST_F(SettingsFormTest, NoFolderReadsNoUserSettings) {
  TempFolder home;
  home.Write("settings.json", R"({"joystickSensitivity": 200})");
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
  TfMain& f = Open({});
  if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(f.NVXJoystick1->Sensitivity(), 90);
  std::string error;
  f.playerSettings.Set(game::Settings{.joystickSensitivity = 50});
  EXPECT_TRUE(f.playerSettings.Save(error));
  EXPECT_EQ(home.Read("settings.json"), R"({"joystickSensitivity": 200})");
}

// A corrupt file: the defaults, one notice naming the copy, and the next save writes a good file.
TEST_F(SettingsFormTest, ACorruptFileIsSaidOnceAndTheDefaultsUsed) {
  TempFolder dir;
  dir.Write("settings.json", "{\"joystickSensitivity\": 2");
  TfMain& f = Open({.configDir = dir.Path()});
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_NE(notices_[0].find("settings.json.bad"), std::string::npos);
  EXPECT_EQ(f.NVXJoystick1->Sensitivity(), 90);
  std::string error;
  EXPECT_TRUE(f.playerSettings.Save(error));
  EXPECT_FALSE(dir.Exists("settings.json")) << "nothing changed, nothing written";
  f.playerSettings.Set(game::Settings{.mute = true});
  EXPECT_TRUE(f.playerSettings.Save(error)) << error;
  EXPECT_TRUE(game::LoadSettings(dir.Path()).settings.mute);
  EXPECT_EQ(notices_.size(), 1u);
}

}  // namespace
