#pragma once
// The cap on voices playing at once. When every voice is busy, a new sound takes the voice of the
// quietest one playing, the oldest of those when several are as quiet; a new sound quieter than
// every voice playing is not played at all. So a hundred shots at once cannot overload the mixer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

class VoicePool {
 public:
  explicit VoicePool(int voices) : voices_(size_t(voices)) {}
  int Size() const { return int(voices_.size()); }

  // The voice for a new sound of the given loudness (gain after distance), or -1 when it is
  // quieter than everything playing. The caller stops what the voice was playing.
  int Acquire(float loudness);
  // The voice has finished (or was stopped).
  void Release(int voice);
  bool Busy(int voice) const { return voices_[size_t(voice)].busy; }
  int BusyCount() const;

 private:
  struct Voice {
    bool busy = false;
    float loudness = 0;
    uint64_t started = 0;  // order of starting
  };
  std::vector<Voice> voices_;
  uint64_t counter_ = 0;
};

}  // namespace audio
