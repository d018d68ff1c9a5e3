#pragma once
// A device that records what the engine asks of it, and whose voices finish when told to.
#include <string>
#include <vector>
#include "audio/audio_device.h"

namespace audio_test {

class FakeDevice : public audio::AudioDevice {
 public:
  struct Voice {
    bool playing = false;
    audio::SoundId sound{};
    audio::VoiceParams params;
    int plays = 0;
  };
  explicit FakeDevice(int voices) : voices(size_t(voices)) {}

  int VoiceCount() const override { return int(voices.size()); }
  void SetListener(const audio::ListenerPose& pose) override { listener = pose; }
  void SetMasterGain(float gain) override { master = gain; }
  void Play(int voice, audio::SoundId sound, const audio::VoiceParams& p) override {
    Voice& v = voices.at(size_t(voice));
    v = {true, sound, p, v.plays + 1};
    started.push_back(sound);
  }
  void Adjust(int voice, const audio::VoiceParams& p) override { voices.at(size_t(voice)).params = p; }
  void Stop(int voice) override { voices.at(size_t(voice)).playing = false; }
  bool Playing(int voice) const override { return voices.at(size_t(voice)).playing; }
  void SetPaused(bool p) override { paused = p; }
  bool Connected() const override { return connected; }
  double ClockSeconds() const override { return 0; }

  std::vector<Voice> voices;
  std::vector<audio::SoundId> started;  // every sound started, in order
  audio::ListenerPose listener;
  float master = 1;
  bool connected = true;
  bool paused = false;  // every voice held where it is
};

}  // namespace audio_test
