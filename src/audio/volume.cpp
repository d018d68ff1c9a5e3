/*
 * Squares the clamped volume, so 50 gives a gain of 0.25.
 */
#include "audio/volume.h"

#include <algorithm>

namespace audio {

float VolumeGain(int volume) {
  const float v = float(std::clamp(volume, 0, 100)) / 100.f;
  return v * v;
}

}  // namespace audio
