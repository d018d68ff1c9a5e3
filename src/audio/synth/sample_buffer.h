#pragma once
// One synthesised sound: mono samples in -1..1 at a fixed rate.
#include <cstddef>
#include <vector>

namespace audio {

inline constexpr int kSampleRate = 44100;

struct SampleBuffer {
  std::vector<float> samples;
  bool loop = false;  // made to repeat seamlessly: its end runs on into its start
  double Seconds() const { return double(samples.size()) / kSampleRate; }
};

}  // namespace audio
