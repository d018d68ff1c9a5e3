// The engine over a recording device: the voice cap, the volumes and mute, the loops that follow
// the game (engine hum, scrape, pad, warning), pitch variation, and a device that goes away.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include "audio/sound_engine.h"
#include "audio/volume.h"
#include "fake_device.h"

namespace {

using audio::SoundId;
using audio_test::FakeDevice;
using game::EventKind;

// The engine is driven frame by frame over a device that makes no sound but records what each
// voice was told. A test sends events built here or edits the shared view, calls Frame, then reads
// the device's voices and its list of started sounds. Voices on this device never finish by
// themselves, so sounds pile up until a test clears a playing flag or the engine stops or replaces
// them.
game::GameEvent At(EventKind kind, TPoint3D where = {}) {
  game::GameEvent e;
  e.kind = kind;
  e.position = where;
  return e;
}

struct EngineFixture : ::testing::Test {
  EngineFixture() {
    // The raw pointer is taken before the move hands ownership to the engine. It stays valid only
    // while the engine keeps the device.
    auto d = std::make_unique<FakeDevice>(audio::kDeviceVoices);
    device = d.get();
    engine.SetReport([this](const std::string& line) { reports.push_back(line); });
    engine.Attach(std::move(d));
  }
  // The clock stays at 0 unless a test passes a time, so only tests about duration need one.
  void Frame(double now = 0) { engine.Frame(view, now); }
  // Counts starts, not voices still sounding: Adjust adds nothing to the list, while a replaced
  // sound stays in it.
  int Count(SoundId id) const { return int(std::count(device->started.begin(), device->started.end(), id)); }

  audio::SoundEngine engine{12345};
  FakeDevice* device = nullptr;
  game::SoundView view{.inSpace = true};
  std::vector<std::string> reports;
};

TEST_F(EngineFixture, AHundredShotsStayWithinTheCapAndTheQuietestOldestGoFirst) {
  // A loud burst nearby first, then a hundred of the player's quieter shots.
  engine.OnGameEvent(At(EventKind::SaucerDestroyed, {0, 0, 2}));
  Frame();
  for (int i = 0; i < 100; ++i) engine.OnGameEvent(At(EventKind::PlayerFired));
  Frame();
  int playing = 0;
  for (int v = 0; v < audio::kPooledVoices; ++v) playing += device->voices[size_t(v)].playing ? 1 : 0;
  EXPECT_EQ(playing, audio::kPooledVoices);
  EXPECT_EQ(engine.PooledVoicesBusy(), audio::kPooledVoices);
  // The burst is louder than any shot: it kept its voice while older shots made way for newer ones.
  EXPECT_TRUE(device->voices[0].playing);
  EXPECT_EQ(device->voices[0].sound, SoundId::SaucerDestroyed);
  EXPECT_EQ(Count(SoundId::PlayerShot), 100);
  // If n voices take the shots in turn, voice 1 gets shots 1, n + 1, 2n + 1 and so on. Five plays
  // out of 100 fit n from 20 to 24, so a change to kPooledVoices can require a new number here.
  EXPECT_EQ(device->voices[1].plays, 5) << "the shots took turns on the other voices, oldest first";

  // A sound quieter than everything playing is not played; a voice that finishes is free again.
  engine.OnGameEvent(At(EventKind::SaucerHit, {0, 0, 300}));
  Frame();
  EXPECT_EQ(Count(SoundId::SaucerHit), 0);
  // This is now the one free pooled voice, so the same distant hit that was refused above must
  // land here.
  device->voices[7].playing = false;
  engine.OnGameEvent(At(EventKind::SaucerHit, {0, 0, 300}));
  Frame();
  EXPECT_EQ(Count(SoundId::SaucerHit), 1);
  EXPECT_EQ(device->voices[7].sound, SoundId::SaucerHit);
}

TEST_F(EngineFixture, VolumesScaleEffectsAndMusicApartAndMuteSilencesAll) {
  engine.SetVolumes({.effects = 100, .music = 100, .muted = false});
  engine.OnGameEvent(At(EventKind::ShipHit));
  Frame();
  const float fullShot = device->voices[0].params.gain;
  const float fullPad = device->voices[audio::kPadVoice].params.gain;
  EXPECT_GT(fullShot, 0);
  EXPECT_GT(fullPad, 0);

  engine.SetVolumes({.effects = 50, .music = 100, .muted = false});
  // The first hit still holds voice 0, so this one goes to voice 1 and the two gains can be
  // compared.
  engine.OnGameEvent(At(EventKind::ShipHit));
  Frame();
  // VolumeGain(50) is 0.25, so the second hit plays at a quarter of the first one's gain.
  EXPECT_NEAR(device->voices[1].params.gain, fullShot * audio::VolumeGain(50), 1e-6);
  EXPECT_FLOAT_EQ(device->voices[audio::kPadVoice].params.gain, fullPad) << "the music keeps its own volume";

  engine.SetVolumes({.effects = 50, .music = 0, .muted = false});
  Frame();
  EXPECT_FALSE(device->voices[audio::kPadVoice].playing) << "music at 0 stops the pad";

  EXPECT_EQ(device->master, 1);
  // Mute acts on the master gain at once, with no Frame call in between, and leaves the voices
  // alone.
  engine.ToggleMute();
  EXPECT_EQ(device->master, 0);
  EXPECT_TRUE(engine.Volumes().muted);
  engine.SetMuted(false);
  EXPECT_EQ(device->master, 1);

  // The curve: silent at 0, full at 100, about 12 dB down at half way; out-of-range values clamp.
  EXPECT_EQ(audio::VolumeGain(0), 0);
  EXPECT_EQ(audio::VolumeGain(100), 1);
  EXPECT_NEAR(audio::VolumeGain(50), 0.25f, 1e-6);
  EXPECT_EQ(audio::VolumeGain(-5), 0);
  EXPECT_EQ(audio::VolumeGain(150), 1);
}

TEST_F(EngineFixture, EngineHumFollowsTheSpeedAndIsSilentAtRest) {
  Frame();
  EXPECT_FALSE(device->voices[audio::kHumVoice].playing) << "silent at 0";
  view.speed = 0.2f;
  Frame();
  ASSERT_TRUE(device->voices[audio::kHumVoice].playing);
  // A copy, not a reference: the next Frame changes these parameters in place and the comparison
  // would see the same values twice.
  const audio::VoiceParams slow = device->voices[audio::kHumVoice].params;
  view.speed = 1;
  Frame();
  const audio::VoiceParams fast = device->voices[audio::kHumVoice].params;
  EXPECT_GT(fast.pitch, slow.pitch);
  EXPECT_GT(fast.gain, slow.gain);
  EXPECT_EQ(device->voices[audio::kHumVoice].plays, 1) << "adjusted, not restarted";
  view.inSpace = false;  // back to the menu
  Frame();
  EXPECT_FALSE(device->voices[audio::kHumVoice].playing);
}

TEST_F(EngineFixture, TheScrapeLastsAsLongAsTheContact) {
  // The contact event comes again every 0.02 s, and each repeat must keep the running loop alive
  // rather than start another.
  for (double t = 0; t < 0.5; t += 0.02) {
    engine.OnGameEvent(At(EventKind::ShipTouchingSaucer, {1, 0, 1}));
    Frame(t);
  }
  EXPECT_TRUE(device->voices[audio::kScrapeVoice].playing);
  EXPECT_EQ(device->voices[audio::kScrapeVoice].plays, 1) << "one loop for the whole contact";
  EXPECT_EQ(device->voices[audio::kScrapeVoice].params.position, TPoint3D(1, 0, 1));
  // The last contact came just before or at 0.5 s. A gap of under 0.1 s is bridged, while the gap
  // of about 0.2 s at 0.7 ends the loop.
  Frame(0.55);
  EXPECT_TRUE(device->voices[audio::kScrapeVoice].playing) << "held over a frame without a tick";
  Frame(0.7);
  EXPECT_FALSE(device->voices[audio::kScrapeVoice].playing);
}

TEST_F(EngineFixture, TheWarningBeepsEachTimeTheTextTurnsRed) {
  for (int blink = 0; blink < 3; ++blink) {
    view.warningRed = true;
    Frame();
    // The text is still red in this second frame, so it must not beep again: six red frames give
    // three beeps, one for each change from clear to red.
    Frame();
    view.warningRed = false;
    Frame();
  }
  EXPECT_EQ(Count(SoundId::Warning), 3);
}

TEST_F(EngineFixture, TheListenerFollowsTheCameraEveryFrame) {
  view.position = {3, 4, 5};
  view.forward = {1, 0, 0};
  view.up = {0, -1, 0};
  Frame();
  EXPECT_EQ(device->listener.position, TPoint3D(3, 4, 5));
  EXPECT_EQ(device->listener.forward, TPoint3D(1, 0, 0));
  // A second pose shows that the listener is updated again, not just set on the first frame.
  view.position = {6, 4, 5};
  Frame();
  EXPECT_EQ(device->listener.position, TPoint3D(6, 4, 5));
}

TEST_F(EngineFixture, RepeatedShotsVaryInPitchFromTheEnginesOwnRandomSource) {
  // A set keeps distinct values, so reading the same unfinished voices again on later rounds adds
  // nothing. Asking for 8 of 10 leaves room for chance repeats.
  std::set<float> pitches;
  for (int i = 0; i < 10; ++i) {
    engine.OnGameEvent(At(EventKind::PlayerFired));
    Frame();
    for (int v = 0; v < audio::kPooledVoices; ++v)
      if (device->voices[size_t(v)].playing) pitches.insert(device->voices[size_t(v)].params.pitch);
  }
  EXPECT_GE(pitches.size(), 8u);
  for (float p : pitches) {
    EXPECT_GE(p, 0.94f);
    EXPECT_LE(p, 1.06f);
  }
}

TEST_F(EngineFixture, ADeviceThatGoesAwayLeavesTheGameSilentWithOneLine) {
  engine.OnGameEvent(At(EventKind::PlayerFired));
  Frame();
  device->connected = false;
  engine.OnGameEvent(At(EventKind::PlayerFired));
  Frame();  // the device is dropped here: `device` is freed
  device = nullptr;
  EXPECT_FALSE(engine.HasDevice());
  // This must be fatal, since the next line reads reports[0].
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("went away"), std::string::npos);
  // Events, mute and frames must all still work with no device attached, and none may report the
  // loss again.
  for (int i = 0; i < 5; ++i) {
    engine.OnGameEvent(At(EventKind::SaucerDestroyed));
    engine.ToggleMute();
    Frame(i);
  }
  EXPECT_EQ(reports.size(), 1u) << "said once";
}

TEST(SoundEngine, WithoutADevicePlaysNothingAndKeepsNothingForLater) {
  audio::SoundEngine engine(1);
  engine.OnGameEvent(At(EventKind::PlayerFired));
  // This frame runs with no device, so the shot has to be gone by its end rather than wait for
  // Attach.
  engine.Frame({}, 0);
  auto d = std::make_unique<FakeDevice>(audio::kDeviceVoices);
  FakeDevice* device = d.get();
  engine.Attach(std::move(d));
  engine.Frame({}, 0.1);
  EXPECT_EQ(std::count(device->started.begin(), device->started.end(), SoundId::PlayerShot), 0)
      << "a shot fired before the device was ready is not heard late";
}

// A pause holds every voice where it is and starts nothing of the game's; the resume lets the same
// voices go on (the hum is not started again).
TEST_F(EngineFixture, APauseHoldsTheSoundWhereItIs) {
  view.speed = 0.5f;
  Frame(0);
  ASSERT_TRUE(device->voices[audio::kHumVoice].playing);
  ASSERT_TRUE(device->voices[audio::kPadVoice].playing);
  // Taken once the hum and pad are running, so any later growth is a sound started during the
  // pause.
  const size_t started = device->started.size();
  view.paused = true;
  for (double t = 0.1; t < 2; t += 0.1) Frame(t);
  EXPECT_TRUE(device->paused);
  EXPECT_EQ(device->started.size(), started) << "nothing starts while paused";
  engine.PlayInterface(SoundId::MenuClick);  // the click on the "Paused" panel is heard
  Frame(2);
  EXPECT_EQ(Count(SoundId::MenuClick), 1);
  view.paused = false;
  Frame(2.1);
  EXPECT_FALSE(device->paused);
  // A restarted hum would also be playing, so the play count is what tells going on from starting
  // over.
  EXPECT_EQ(device->voices[audio::kHumVoice].plays, 1) << "the hum goes on from where it was";
  EXPECT_EQ(device->voices[audio::kPadVoice].plays, 1);
}

}  // namespace
