#pragma once
// The soak player's own generator (SplitMix64): small, fast and the same on every platform, so a
// seed replays the same session. Kept apart from the game's generator, which the game seeds itself.
#include <cstdint>

namespace soak {

class SoakRandom {
 public:
  explicit SoakRandom(uint64_t seed) : state_(seed) {}
  // The next 64 random bits.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A uniform integer in lo .. hi (both included); lo when hi < lo.
  int Between(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + int(Next() % uint64_t(hi - lo + 1));
  }
  // True with probability percent / 100.
  bool Chance(int percent) { return Between(0, 99) < percent; }

 private:
  uint64_t state_;
};

}  // namespace soak
