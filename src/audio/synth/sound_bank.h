#pragma once
// Makes every sound of the game from its recipe, finished the same way: one-shots are brought to
// their peak level and faded in and out over a few milliseconds (no click at either end); loops
// are brought to their level and meet themselves without a seam.
#include <array>
#include "audio/synth/sample_buffer.h"
#include "audio/synth/sound_id.h"

namespace audio {

// How each sound is finished.
struct SoundSpec {
  SoundId id;
  const char* name;
  bool loop;
  float peak;  // largest sample magnitude, below full scale
};
const SoundSpec& Spec(SoundId id);

SampleBuffer Synthesise(SoundId id);

using SoundBank = std::array<SampleBuffer, kSoundCount>;
// Every sound, indexed by SoundId.
SoundBank SynthesiseAll();

}  // namespace audio
