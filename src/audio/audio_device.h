#pragma once
// What the sound engine asks of an output device: sources ("voices") that play the synthesised
// sounds, placed in 3D or heard at the listener. OpenAL Soft implements it (openal_device.h);
// tests use a recording fake.
#include "audio/synth/sound_id.h"
#include "framework/types.h"

namespace audio {

struct ListenerPose {
  TPoint3D position{};
  TPoint3D forward{0, 0, 1};
  TPoint3D up{0, -1, 0};
};

struct VoiceParams {
  bool placed = false;  // at `position` in the world; otherwise at the listener
  TPoint3D position{};
  float gain = 1;
  float pitch = 1;
  bool loop = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Voices 0 .. VoiceCount() - 1.
  virtual int VoiceCount() const = 0;
  virtual void SetListener(const ListenerPose& pose) = 0;
  // The gain of everything the device plays (mute).
  virtual void SetMasterGain(float gain) = 0;
  // Starts `sound` on the voice from its beginning, replacing whatever it played.
  virtual void Play(int voice, SoundId sound, const VoiceParams& params) = 0;
  // Changes a playing voice's gain, pitch and place without restarting it.
  virtual void Adjust(int voice, const VoiceParams& params) = 0;
  virtual void Stop(int voice) = 0;
  // Whether the voice is playing or held by SetPaused (a held voice keeps its place).
  virtual bool Playing(int voice) const = 0;
  // Holds every voice playing where it is (true), or lets the held ones go on (false).
  virtual void SetPaused(bool paused) = 0;
  // False once the device has gone away (unplugged, server stopped).
  virtual bool Connected() const = 0;
  // How much sound the device has played since it opened, in seconds (0 when it cannot tell).
  virtual double ClockSeconds() const = 0;
};

}  // namespace audio
