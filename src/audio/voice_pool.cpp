/*
 * Hands out voice indices by scanning the pool: the first free voice, otherwise one taken from a
 * playing sound. Release only clears the busy flag, and the next Acquire overwrites the rest.
 */
#include "audio/voice_pool.h"

namespace audio {

int VoicePool::Acquire(float loudness) {
  int chosen = -1;
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].busy) {
      chosen = int(i);
      break;
    }
  }
  if (chosen < 0) {
    // Quietest first; among equally quiet voices, the one that started first.
    for (size_t i = 0; i < voices_.size(); ++i) {
      const Voice& v = voices_[i];
      if (chosen < 0) {
        chosen = int(i);
        continue;
      }
      const Voice& best = voices_[size_t(chosen)];
      if (v.loudness < best.loudness || (v.loudness == best.loudness && v.started < best.started)) chosen = int(i);
    }
    // An equally loud newcomer does take the voice. chosen is still negative here only when the
    // pool has no voices.
    if (chosen < 0 || loudness < voices_[size_t(chosen)].loudness) return -1;
  }
  voices_[size_t(chosen)] = {true, loudness, ++counter_};
  return chosen;
}

void VoicePool::Release(int voice) {
  if (voice >= 0 && voice < Size()) voices_[size_t(voice)].busy = false;
}

int VoicePool::BusyCount() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.busy ? 1 : 0;
  return n;
}

}  // namespace audio
