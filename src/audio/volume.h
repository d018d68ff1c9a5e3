#pragma once
// The player's sound settings: effects and music volumes from 0 to 100, and mute. The settings
// screen and the command line set them through AudioSystem; these are the gains they give.
namespace audio {

struct VolumeSettings {
  int effects = 80;  // 0 to 100
  int music = 50;    // 0 to 100
  bool muted = false;
};

// A volume of 0 to 100 (clamped) as a gain, on a curve that sounds even to the ear: 50 is about
// 12 dB below 100, 0 is silence.
float VolumeGain(int volume);

// The gain of the whole output: 0 when muted, 1 otherwise.
inline float MasterGain(const VolumeSettings& v) { return v.muted ? 0.f : 1.f; }

}  // namespace audio
