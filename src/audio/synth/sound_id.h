#pragma once
// The game's sounds, one name for each. Every one is made by the program itself (sound_bank.h).
#include <cstddef>
#include <cstdint>

namespace audio {

enum class SoundId : uint8_t {
  PlayerShot,
  SaucerShot,
  SaucerHit,
  SaucerDestroyed,
  ShipHit,
  Scrape,           // loops while the ship rubs against a saucer
  BonusShield,
  BonusAmmunition,
  BonusRange,
  BonusPower,
  Warning,          // one beep of the low-shield warning
  Victory,
  Defeat,
  EngineHum,        // loops; pitch and loudness follow the ship's speed
  AmbientPad,       // loops under the menu and the game, at the music volume
  MenuHover,        // the pointer enters a button
  MenuClick,
  Count
};

inline constexpr size_t kSoundCount = size_t(SoundId::Count);

// A short lower-case name ("player-shot"), for traces and test messages.
const char* SoundName(SoundId id);

}  // namespace audio
