// What the window applies of the player's settings, without a window: fullscreen asked of the
// window, the render scale handed to the renderer, the volumes and mute down to the sound device's
// gains; and F11 and M written back to the settings and their file.
#include "app/window_settings.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "audio/sound_engine.h"
#include "audio/volume.h"
#include "fake_device.h"
#include "game/settings/settings_store.h"
#include "temp_folder.h"

namespace {

using audio::SoundId;

struct WindowSettingsTest : ::testing::Test {
  WindowSettingsTest() {
    auto d = std::make_unique<audio_test::FakeDevice>(audio::kDeviceVoices);
    device = d.get();
    engine.Attach(std::move(d));
    settings.Open(dir.Path());
  }
  std::unique_ptr<app::WindowSettings> Make(std::optional<float> scaleFlag = {}) {
    return std::make_unique<app::WindowSettings>(
        settings, app::WindowSettings::Targets{.setFullscreen = [this](bool on) { fullscreenAsked.push_back(on); },
                                               .sound = &engine},
        scaleFlag);
  }
  void Change(const std::function<void(game::Settings&)>& edit) {
    game::Settings s = settings.Get();
    edit(s);
    settings.Set(std::move(s));
  }
  // The gain an effect (the menu's click) and the music (the pad under the menu) play at now.
  float EffectGain() {
    engine.PlayInterface(SoundId::MenuClick);
    engine.Frame(view, 0);
    for (const auto& v : device->voices)
      if (v.playing && v.sound == SoundId::MenuClick) {
        const float g = v.params.gain;
        for (auto& w : device->voices) w.playing = w.sound == SoundId::MenuClick ? false : w.playing;
        return g;
      }
    return -1;
  }
  float MusicGain() {
    engine.Frame(view, 0);
    const auto& pad = device->voices[size_t(audio::kPadVoice)];
    return pad.playing ? pad.params.gain : 0.f;
  }

  TempFolder dir;
  game::PlayerSettings settings;
  audio::SoundEngine engine{7};
  audio_test::FakeDevice* device = nullptr;
  game::SoundView view{};  // the menu
  std::vector<bool> fullscreenAsked;
};

TEST_F(WindowSettingsTest, FullscreenIsAskedOfTheWindowAtOnceAndOnEachChange) {
  Change([](game::Settings& s) { s.fullscreen = true; });  // as the file gave it
  auto applier = Make();
  EXPECT_EQ(fullscreenAsked, std::vector<bool>{true});
  Change([](game::Settings& s) { s.musicVolume = 20; });  // another setting leaves the window alone
  EXPECT_EQ(fullscreenAsked, std::vector<bool>{true});
  Change([](game::Settings& s) { s.fullscreen = false; });
  EXPECT_EQ(fullscreenAsked, (std::vector<bool>{true, false}));
}

TEST_F(WindowSettingsTest, TheRenderScaleGoesToTheRendererAndTheFlagWinsUntilItChanges) {
  struct Case {
    std::optional<float> flag;
    float fromFile, first, afterChange;
  };
  for (const Case& c : {Case{{}, 0.5f, 0.5f, 0.75f}, Case{0.25f, 0.5f, 0.25f, 0.75f}, Case{{}, 1.f, 1.f, 0.75f}}) {
    SCOPED_TRACE(c.fromFile);
    Change([&](game::Settings& s) { s.renderScale = c.fromFile; });
    auto applier = Make(c.flag);
    EXPECT_EQ(applier->RenderScale(), c.first);
    Change([](game::Settings& s) { s.mute = !s.mute; });  // another setting keeps the flag's
    EXPECT_EQ(applier->RenderScale(), c.first);
    Change([](game::Settings& s) { s.renderScale = 0.75f; });
    EXPECT_EQ(applier->RenderScale(), c.afterChange);
    Change([](game::Settings& s) { s.renderScale = 1; });
  }
}

// The sound starts with the flags or the file (GameAudio makes it so); a change on the settings
// screen reaches the device's gains, each part on its own.
TEST_F(WindowSettingsTest, VolumesAndMuteReachTheDevice) {
  engine.SetVolumes({.effects = 30, .music = 100, .muted = false});  // --volume 30
  auto applier = Make();
  const float click = EffectGain() / audio::VolumeGain(30);  // the click at full volume
  ASSERT_GT(click, 0);
  EXPECT_NEAR(EffectGain(), click * audio::VolumeGain(30), 1e-6) << "the flag holds until the volume changes";
  const float music = MusicGain() / audio::VolumeGain(100);
  ASSERT_GT(music, 0);

  Change([](game::Settings& s) { s.mute = true; });
  EXPECT_EQ(device->master, 0);
  EXPECT_NEAR(EffectGain(), click * audio::VolumeGain(30), 1e-6) << "muting leaves the volumes";
  Change([](game::Settings& s) { s.effectsVolume = 60; });
  EXPECT_EQ(device->master, 0) << "a volume changed while muted stays muted";
  EXPECT_NEAR(EffectGain(), click * audio::VolumeGain(60), 1e-6);
  EXPECT_NEAR(MusicGain(), music * audio::VolumeGain(100), 1e-6) << "the music keeps the flag's volume";
  Change([](game::Settings& s) { s.musicVolume = 40; });
  EXPECT_NEAR(MusicGain(), music * audio::VolumeGain(40), 1e-6);
  EXPECT_NEAR(EffectGain(), click * audio::VolumeGain(60), 1e-6);
  Change([](game::Settings& s) { s.mute = false; });
  EXPECT_EQ(device->master, 1);
  Change([](game::Settings& s) { s.musicVolume = 0; });
  EXPECT_EQ(MusicGain(), 0);
}

// F11 and M: the setting follows the window and the sound, and the file is written at once.
TEST_F(WindowSettingsTest, F11AndMAreWrittenToTheSettings) {
  auto applier = Make();
  fullscreenAsked.clear();
  std::string error;
  ASSERT_TRUE(applier->FullscreenChanged(true, error)) << error;
  EXPECT_TRUE(settings.Get().fullscreen);
  EXPECT_EQ(fullscreenAsked, std::vector<bool>{true});  // the window, already so, does nothing about it
  EXPECT_TRUE(game::LoadSettings(dir.Path()).settings.fullscreen);
  engine.SetMuted(true);
  ASSERT_TRUE(applier->MuteChanged(true, error)) << error;
  EXPECT_EQ(device->master, 0);
  game::Settings saved = game::LoadSettings(dir.Path()).settings;
  EXPECT_TRUE(saved.mute);
  EXPECT_TRUE(saved.fullscreen);
  ASSERT_TRUE(applier->FullscreenChanged(false, error)) << error;
  EXPECT_FALSE(game::LoadSettings(dir.Path()).settings.fullscreen);
}

// A scripted run without --config-dir reads the player's file but never writes it.
TEST_F(WindowSettingsTest, ARunThatLeavesTheFileAloneDoesNotWriteF11) {
  settings.LeaveFileUnchanged();
  auto applier = Make();
  std::string error;
  EXPECT_TRUE(applier->FullscreenChanged(true, error)) << error;
  EXPECT_TRUE(settings.Get().fullscreen);
  EXPECT_FALSE(dir.Exists("settings.json"));
}

}  // namespace
