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

namespace {

// The settings screen without a mouse: the gear is in the menu's focus order; on the screen the
// focus walks the controls (a stepper's row at once), Left / Right change the focused setting,
// Return / Space / A press, Escape / B leave and save, and the focus goes back to the gear.
class SettingsKeyboard : public SettingsScreenScript {
 protected:
  std::string Focus() {
    const nlohmann::json d = Dump();
    return d["focus"].is_null() ? "" : d["focus"].get<std::string>();
  }
  bool Glows(const std::string& name) {
    auto* glow = dynamic_cast<TGlowEffect*>(F().FindObject(name + "Glow"));
    return glow && glow->Active();
  }
};

TEST_F(SettingsKeyboard, ArrowsTabAndThePadWalkAndChangeTheSettings) {
  using Set = game::Settings;
  struct Step {
    const char* script;
    const char* focus;
    std::function<bool(const Set&)> check;  // none: the settings as the step before left them
  };
  const Step steps[] = {
      {"keydown up\nkeydown tab", "btnSettings", [](const Set& s) { return s == Set{}; }},
      {"keydown return", "laySettingEffectsVolume", [](const Set& s) { return s == Set{}; }},
      {"keydown left\nkeydown left", "laySettingEffectsVolume", [](const Set& s) { return s.effectsVolume == 60; }},
      {"keydown right", "laySettingEffectsVolume", [](const Set& s) { return s.effectsVolume == 70; }},
      {"keydown down", "laySettingMusicVolume", nullptr},
      {"keydown right", "laySettingMusicVolume", [](const Set& s) { return s.musicVolume == 60; }},
      {"keydown tab", "btnMuteToggle", nullptr},
      {"keydown space\nkeyup space", "btnMuteToggle", [](const Set& s) { return s.mute; }},
      {"keydown right", "btnMuteToggle", [](const Set& s) { return !s.mute; }},  // either arrow turns it over
      {"keydown left", "btnMuteToggle", [](const Set& s) { return s.mute; }},
      {"keydown return", "btnMuteToggle", [](const Set& s) { return !s.mute; }},
      {"pad connect\npad button dpdown down\npad button dpdown up", "laySettingSensitivity", nullptr},
      {"pad button dpright down\npad button dpright up", "laySettingSensitivity",
       [](const Set& s) { return s.joystickSensitivity == 100; }},
      {"pad button dpdown down\npad button dpdown up\npad button a down\npad button a up", "btnInvertPitchToggle",
       [](const Set& s) { return s.invertPitch; }},
      {"keydown down\nkeydown down", "btnFullscreenToggle", nullptr},
      {"pad button dpleft down\npad button dpleft up", "btnFullscreenToggle", [](const Set& s) { return s.fullscreen; }},
      {"keydown down\nkeydown left", "laySettingRenderScale", [](const Set& s) { return s.renderScale == 0.95f; }},
      // Up goes back, and the focus wraps round both ways.
      {"keydown up", "btnFullscreenToggle", nullptr},
      {"keydown tab\nkeydown tab\nkeydown tab\nkeydown tab", "btnKeyAccelerate", nullptr},
      {"keydown up\nkeydown up", "btnPauseOnFocusLossToggle", nullptr},
      {"keydown down\nkeydown down\nkeydown down\nkeydown down\nkeydown down\nkeydown down\nkeydown down\n"
       "keydown down",
       "btnKeyPause", nullptr},
      {"keydown down", "btnSettingsReset", nullptr},
      {"keydown right", "btnSettingsClose", nullptr},  // no setting there: the arrow moves on
      {"keydown down", "laySettingEffectsVolume", nullptr},
      {"keydown up\nkeydown up\nkeydown return", "btnSettingsReset", [](const Set& s) { return s == Set{}; }},
  };
  game::Settings expected;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.script);
    Run(s.script);
    EXPECT_EQ(Focus(), s.focus);
    if (s.check) {
      EXPECT_TRUE(s.check(S()));
      expected = S();
    } else {
      EXPECT_EQ(S(), expected);
    }
    EXPECT_EQ(Dump()["settingsScreen"]["shown"], s.focus != std::string("btnSettings"));
  }
}

TEST_F(SettingsKeyboard, TheFocusShowsAsTheGlowOfWhatItIsOn) {
  Run("keydown up\nkeydown tab");
  EXPECT_TRUE(Glows("btnSettings"));
  Run("keydown space\nkeyup space");
  EXPECT_FALSE(Glows("btnSettings"));
  // A stepper's row: both its buttons.
  for (const char* b : {"btnEffectsVolumeDown", "btnEffectsVolumeUp"}) EXPECT_TRUE(Glows(b)) << b;
  EXPECT_FALSE(Glows("btnMusicVolumeUp"));
  Run("keydown down\nkeydown down");
  EXPECT_TRUE(Glows("btnMuteToggle"));
  EXPECT_FALSE(Glows("btnEffectsVolumeUp"));
  // The mouse opening and closing the screen leaves no focus behind on what it covered.
  Run("click btnSettingsClose");
  EXPECT_EQ(Focus(), "");
  EXPECT_FALSE(Glows("btnMuteToggle"));
  Run("keydown tab\nclick btnSettings");
  EXPECT_EQ(Focus(), "");
  EXPECT_FALSE(Glows("btnPlay"));
}

// Escape and the pad's B leave the screen and save it, as the round Ok does; the focus goes back
// to the gear, and a second press there opens it again.
TEST_F(SettingsKeyboard, EscapeOrBLeaveAndSave) {
  for (const char* leave : {"keydown escape\nkeyup escape", "pad button b down\npad button b up"}) {
    SCOPED_TRACE(leave);
    Run("keydown up\nkeydown tab\nkeydown return\nkeydown down\nkeydown down\nkeydown space");
    const bool mute = S().mute;
    Run(leave);
    nlohmann::json d = Dump();
    EXPECT_EQ(d["settingsScreen"]["shown"], false);
    EXPECT_EQ(d["screen"], "menu");
    EXPECT_EQ(d["focus"], "btnSettings");
    EXPECT_EQ(game::LoadSettings(dir_.Path()).settings.mute, mute);
    Run("pad connect\npad button a down\npad button a up");
    EXPECT_EQ(Dump()["settingsScreen"]["shown"], true);
    Run("keydown escape\nkeyup escape");
  }
}

// A key's button pressed from the keyboard waits for the next key, which is bound whatever it is
// (an arrow included); the key that pressed the button is not taken by its own repeat. The pad's B
// gives up waiting before it leaves.
TEST_F(SettingsKeyboard, RebindingAKeyFromTheKeyboardAndThePad) {
  Run("keydown up\nkeydown tab\nkeydown return");
  for (int i = 0; i < 14; ++i) Run("keydown down");  // the ten settings, then Accelerate .. Fire
  ASSERT_EQ(Focus(), "btnKeyFire");
  Run("keydown return");
  EXPECT_EQ(Dump()["settingsScreen"]["capturing"], "fire");
  Run("keydown return\nkeydown return");  // the key repeats while held
  EXPECT_EQ(Dump()["settingsScreen"]["capturing"], "fire");
  EXPECT_EQ(S().keys[size_t(KeyAction::Fire)], "space");
  Run("keyup return\nkeydown f\nkeyup f");
  EXPECT_EQ(S().keys[size_t(KeyAction::Fire)], "f");
  EXPECT_EQ(Dump()["settingsScreen"]["capturing"], nullptr);
  EXPECT_EQ(Focus(), "btnKeyFire");
  // An arrow pressed while a key is awaited is the key, not a move of the focus.
  Run("keydown space\nkeyup space\nkeydown down\nkeyup down");
  EXPECT_EQ(S().keys[size_t(KeyAction::Fire)], "down");
  EXPECT_EQ(Focus(), "btnKeyFire");
  // Once bound, the arrows move the focus again.
  Run("keydown down");
  EXPECT_EQ(Focus(), "btnKeyStop");
  // The pad: A waits for a key, B gives up (the binding stays), a second B leaves.
  Run("pad connect\npad button a down\npad button a up");
  EXPECT_EQ(Dump()["settingsScreen"]["capturing"], "stop");
  Run("pad button b down\npad button b up");
  nlohmann::json d = Dump();
  EXPECT_EQ(d["settingsScreen"]["capturing"], nullptr);
  EXPECT_EQ(d["settingsScreen"]["shown"], true);
  EXPECT_EQ(S().keys[size_t(KeyAction::Stop)], "escape");
  // Moving the focus away gives up waiting too.
  Run("pad button a down\npad button a up\npad button dpup down\npad button dpup up");
  d = Dump();
  EXPECT_EQ(d["settingsScreen"]["capturing"], nullptr);
  EXPECT_EQ(d["focus"], "btnKeyFire");
  Run("pad button b down\npad button b up");
  EXPECT_EQ(Dump()["settingsScreen"]["shown"], false);
  EXPECT_EQ(game::LoadSettings(dir_.Path()).settings.keys[size_t(KeyAction::Fire)], "down");
}

}  // namespace
