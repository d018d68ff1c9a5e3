#pragma once
// The game's soundscape over an output device: game events become placed voices under a cap, the
// engine hum follows the ship's speed, the pad plays under the menu and the game at the music
// volume, the scrape lasts as long as the contact, the warning beeps with the dashboard's blink,
// and the listener follows the ship's camera. Everything is queued from the tick and played once
// a frame; without a device (none yet, none at all, or gone) the engine plays on silently.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "audio/audio_device.h"
#include "audio/event_sounds.h"
#include "audio/voice_pool.h"
#include "audio/volume.h"
#include "game/game_events.h"
#include "game/sound_view.h"

namespace audio {

// Voices of the device: the capped pool first, then one for each loop.
inline constexpr int kPooledVoices = 24;
inline constexpr int kHumVoice = kPooledVoices, kPadVoice = kPooledVoices + 1, kScrapeVoice = kPooledVoices + 2;
inline constexpr int kDeviceVoices = kPooledVoices + 3;

class SoundEngine : public game::GameEventObserver {
 public:
  // `pitchSeed` seeds the engine's own random source for pitch variation (never the game's).
  explicit SoundEngine(uint32_t pitchSeed);

  // Hands over the device (null: stays silent). `report` receives the one line said if it goes away.
  void Attach(std::unique_ptr<AudioDevice> device);
  bool HasDevice() const { return device_ != nullptr; }
  void SetReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }
  // Every sound started is also reported here with the device's clock (tests and measurements).
  void SetTrace(std::function<void(SoundId, double deviceSeconds)> trace) { trace_ = std::move(trace); }

  // Raised within the game's tick: queued, played at the next frame.
  void OnGameEvent(const game::GameEvent& e) override;
  // The menu's ticks (pointer entering a button, a click): queued likewise.
  void PlayInterface(SoundId sound);

  // Once a frame, after the game's tick: follows the view, plays what was queued, keeps the loops.
  // `now` is real time in seconds.
  void Frame(const game::SoundView& view, double now);

  // The player's settings (the settings screen and the command line set them).
  void SetVolumes(const VolumeSettings& v);
  const VolumeSettings& Volumes() const { return volumes_; }
  void SetMuted(bool muted);
  void ToggleMute() { SetMuted(!volumes_.muted); }

  // The voices of the pool playing now (measurements).
  int PooledVoicesBusy() const { return pool_.BusyCount(); }

 private:
  void Start(const VoiceRequest& r);
  void KeepLoops(const game::SoundView& view, double now);
  void DropDevice(const std::string& why);
  VoiceParams ParamsFor(const VoiceRequest& r, float pitch) const;

  std::unique_ptr<AudioDevice> device_;
  std::function<void(const std::string&)> report_;
  std::function<void(SoundId, double)> trace_;
  VoicePool pool_{kPooledVoices};
  std::minstd_rand pitchRandom_;
  VolumeSettings volumes_;
  ListenerPose listener_;
  std::vector<VoiceRequest> queued_;
  // The scrape: touched since the last frame, where, and when last.
  bool touched_ = false;
  TPoint3D touchAt_{};
  double lastTouch_ = -1;
  bool scraping_ = false, humming_ = false, padPlaying_ = false;
  bool warningRed_ = false;
  bool paused_ = false;  // the device's voices are held with the game
};

}  // namespace audio
