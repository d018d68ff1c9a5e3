// The settings screen driven through the script driver: the gear opens it without moving the menu,
// each control changes its setting at once, keys are captured, "Reset to defaults" and saving.
#include <array>
#include "game/script/script_recorder.h"
#include "game/settings/settings_store.h"
#include "kit/NVXJoystick.h"
#include "script_fixture.h"
#include "temp_folder.h"

namespace {

using game::KeyAction;

// A control's rectangle in the form: left, top, width, height.
std::array<float, 4> Place(const TControl* c) {
  const TPointF p = c->LocalToAbsolute({0, 0});
  return {p.X, p.Y, c->Width(), c->Height()};
}

class SettingsScreenScript : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // The game's form again, with a settings folder.
    runner_.reset();
    form_.reset();
    TAnimator::Default().Reset();
    form_ = game::CreateMainForm({.seed = 1234, .configDir = dir_.Path()});
    form_->SetClientSize(1920, 1080);
    runner_ = game::MakeScriptRunner(*form_, out_);
  }
  const game::Settings& S() { return F().playerSettings.Get(); }
  std::string Text(const std::string& name) { return F().Find<TLabel>(name)->Text; }

  TempFolder dir_;
};

TEST_F(SettingsScreenScript, TheGearOpensItAndTheMenuStaysAsItWas) {
  std::vector<std::array<float, 4>> before;
  for (TControl* c : {static_cast<TControl*>(F().btnPlay), static_cast<TControl*>(F().btnHowToPlay),
                      static_cast<TControl*>(F().btnQuitter), static_cast<TControl*>(F().Layout2),
                      static_cast<TControl*>(F().Image1), static_cast<TControl*>(F().layBas)})
    before.push_back(Place(c));
  EXPECT_EQ(Dump()["settingsScreen"]["shown"], false);
  Run("click btnSettings");
  EXPECT_EQ(Dump()["settingsScreen"]["shown"], true);
  size_t i = 0;
  for (TControl* c : {static_cast<TControl*>(F().btnPlay), static_cast<TControl*>(F().btnHowToPlay),
                      static_cast<TControl*>(F().btnQuitter), static_cast<TControl*>(F().Layout2),
                      static_cast<TControl*>(F().Image1), static_cast<TControl*>(F().layBas)})
    EXPECT_EQ(Place(c), before[i++]) << c->Name;
  // The gear sits in the top right corner, clear of the menu's buttons.
  const auto gear = Place(F().btnSettings);
  EXPECT_GT(gear[0], 1920 - 100);
  EXPECT_LT(gear[1], 100);
  // The round Ok closes it; the gear too.
  Run("click btnSettingsClose");
  EXPECT_EQ(Dump()["settingsScreen"]["shown"], false);
  Run("click btnSettings\nclick btnSettings");
  EXPECT_EQ(Dump()["settingsScreen"]["shown"], false);
  EXPECT_EQ(Dump()["screen"], "menu");
}

// Each control changes its setting at once, within its range, and the screen shows the new value.
TEST_F(SettingsScreenScript, EachControlChangesItsSetting) {
  struct Case {
    const char* clicks;
    std::function<bool(const game::Settings&)> check;
    const char* label;
    const char* shown;
  };
  const Case cases[] = {
      {"btnEffectsVolumeDown btnEffectsVolumeDown", [](auto& s) { return s.effectsVolume == 60; },
       "lblEffectsVolumeValue", "60 %"},
      {"btnEffectsVolumeUp", [](auto& s) { return s.effectsVolume == 70; }, "lblEffectsVolumeValue", "70 %"},
      {"btnMusicVolumeDown", [](auto& s) { return s.musicVolume == 40; }, "lblMusicVolumeValue", "40 %"},
      {"btnMuteToggle", [](auto& s) { return s.mute; }, "btnMuteToggleText", "On"},
      {"btnSensitivityUp", [](auto& s) { return s.joystickSensitivity == 100; }, "lblSensitivityValue", "100"},
      {"btnInvertPitchToggle", [](auto& s) { return s.invertPitch; }, "btnInvertPitchToggleText", "On"},
      {"btnDeadZoneUp", [](auto& s) { return s.padDeadZone == 20; }, "lblDeadZoneValue", "20 %"},
      {"btnFullscreenToggle", [](auto& s) { return s.fullscreen; }, "btnFullscreenToggleText", "On"},
      {"btnRenderScaleDown btnRenderScaleDown", [](auto& s) { return s.renderScale == 0.9f; }, "lblRenderScaleValue",
       "90 %"},
      {"btnPauseOnFocusLossToggle", [](auto& s) { return !s.pauseOnFocusLoss; }, "btnPauseOnFocusLossToggleText",
       "Off"},
      {"btnShowFrameRateToggle", [](auto& s) { return s.showFrameRate; }, "btnShowFrameRateToggleText", "On"},
  };
  Run("click btnSettings");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    std::istringstream clicks(c.clicks);
    for (std::string name; clicks >> name;) Run("click " + name);
    EXPECT_TRUE(c.check(S()));
    EXPECT_EQ(Text(c.label), c.shown);
  }
  // Applied live: the joystick turns faster, the frame rate shows.
  EXPECT_EQ(F().NVXJoystick1->Sensitivity(), 100);
  EXPECT_TRUE(F().lblFrameRate->Visible());
}

TEST_F(SettingsScreenScript, SteppersStopAtTheEndsOfTheirRange) {
  Run("click btnSettings");
  for (int i = 0; i < 15; ++i) Run("click btnEffectsVolumeDown\nclick btnRenderScaleDown\nclick btnDeadZoneDown");
  EXPECT_EQ(S().effectsVolume, 0);
  EXPECT_EQ(S().renderScale, 0.25f);
  EXPECT_EQ(S().padDeadZone, 0);
  for (int i = 0; i < 40; ++i) Run("click btnSensitivityUp");
  EXPECT_EQ(S().joystickSensitivity, 360);
}

TEST_F(SettingsScreenScript, AKeyIsCapturedAndABoundKeyTradesPlaces) {
  Run("click btnSettings\nclick btnKeyFire");
  EXPECT_EQ(Dump()["settingsScreen"]["capturing"], "fire");
  EXPECT_EQ(Text("btnKeyFireText"), "Press a key");
  Run("keydown F\nkeyup F");  // typed with Shift: bound by its character, in lower case
  EXPECT_EQ(S().keys[size_t(KeyAction::Fire)], "f");
  EXPECT_EQ(Text("btnKeyFireText"), "F");
  EXPECT_EQ(Dump()["settingsScreen"]["capturing"], nullptr);
  // Z is Accelerate's: taken for Brake, Accelerate gets Brake's old key.
  Run("click btnKeyBrake\nkeydown z\nkeyup z");
  EXPECT_EQ(S().keys[size_t(KeyAction::Brake)], "z");
  EXPECT_EQ(S().keys[size_t(KeyAction::Accelerate)], "s");
  // A key without a character, and giving up with a second click.
  Run("click btnKeyLeft\nkeydown left\nkeyup left");
  EXPECT_EQ(S().keys[size_t(KeyAction::Left)], "left");
  EXPECT_EQ(Text("btnKeyLeftText"), "Left");
  Run("click btnKeyStop\nclick btnKeyStop\nkeydown x");
  EXPECT_EQ(S().keys[size_t(KeyAction::Stop)], "escape");
  // Keys go to the game again once nothing waits.
  EXPECT_EQ(Dump()["settingsScreen"]["capturing"], nullptr);
}

TEST_F(SettingsScreenScript, ResetToDefaultsAndClosingSaves) {
  Run("click btnSettings\nclick btnMuteToggle\nclick btnKeyPause\nkeydown k\nclick btnSensitivityDown");
  EXPECT_NE(S(), game::Settings{});
  EXPECT_FALSE(dir_.Exists("settings.json")) << "saved when the screen closes";
  Run("click btnSettingsClose");
  game::Settings saved = game::LoadSettings(dir_.Path()).settings;
  EXPECT_TRUE(saved.mute);
  EXPECT_EQ(saved.keys[size_t(KeyAction::Pause)], "k");
  EXPECT_EQ(saved.joystickSensitivity, 80);

  Run("click btnSettings\nclick btnSettingsReset");
  EXPECT_EQ(S(), game::Settings{});
  EXPECT_EQ(Text("btnKeyPauseText"), "P");
  EXPECT_EQ(F().NVXJoystick1->Sensitivity(), 90);
  Run("click btnSettingsClose");
  EXPECT_EQ(game::LoadSettings(dir_.Path()).settings, game::Settings{});
}

}  // namespace

namespace {

// `setting NAME VALUE` sets one key as settings.json would; a bad line changes nothing.
TEST_F(SettingsScreenScript, TheSettingCommand) {
  Run("setting joystickSensitivity 200\nsetting keys.fire f\nsetting mute true\nsetting renderScale 0.5");
  EXPECT_EQ(F().NVXJoystick1->Sensitivity(), 200);
  EXPECT_EQ(S().keys[size_t(KeyAction::Fire)], "f");
  EXPECT_TRUE(S().mute);
  EXPECT_EQ(S().renderScale, 0.5f);
  const game::Settings before = S();
  for (const char* bad : {"setting joystickSensitivity 999", "setting volume 3", "setting keys.jump j",
                          "setting keys x", "setting mute maybe", "setting keys.fire notakey", "setting mute"}) {
    SCOPED_TRACE(bad);
    const std::string error = Refused(bad);
    EXPECT_NE(error.find("setting"), std::string::npos) << error;
    EXPECT_EQ(S(), before);
  }
}

// A recording starts with the settings that differ from the defaults, so that its replay (on the
// defaults) sees the same joystick and the same keys.
TEST_F(SettingsScreenScript, ARecordingCarriesTheSettings) {
  Run("setting joystickSensitivity 200\nsetting keys.fire f");
  std::ostringstream recording;
  {
    game::ScriptRecorder recorder(*form_, recording, 1234, "run.txt");
    recorder.Finish();
  }
  const std::string text = recording.str();
  const std::string body = text.substr(text.find('\n') + 1);
  EXPECT_EQ(body.substr(0, body.find("dump")), "setting joystickSensitivity 200\nsetting keys.fire \"f\"\n");
  auto fresh = game::CreateMainForm({.seed = 1234});
  std::ostringstream out;
  auto runner = game::MakeScriptRunner(*fresh, out);
  std::istringstream in(body);
  std::string line, error;
  for (int n = 1; std::getline(in, line); ++n) ASSERT_TRUE(runner->RunLine(line, n, error)) << error;
  EXPECT_EQ(static_cast<TfMain&>(*fresh).NVXJoystick1->Sensitivity(), 200);
  EXPECT_EQ(static_cast<TfMain&>(*fresh).playerSettings.Get().keys[size_t(KeyAction::Fire)], "f");
}

}  // namespace
