#pragma once
// The numbers a game starts from, each written once: the form's fields start with them, Play
// resets them, the spawning places that many saucers and boxes, and the win condition counts the
// saucers down from the same number.
#include <cstdint>

namespace game {

inline constexpr int32_t kSaucerCount = 25;       // saucers placed per game, all to destroy to win
inline constexpr int32_t kBonusBoxCount = 25;     // bonus boxes placed per game
inline constexpr int32_t kFullShield = 100;       // shield at the start; a shield bonus tops up below it
inline constexpr int32_t kStartRange = 60;        // range of the player's shots
inline constexpr int32_t kStartAmmunition = 20;   // shots the player starts with
inline constexpr int32_t kStartPower = 1;         // damage of one player shot
inline constexpr float kStartZ = 50;              // the ship starts at (0, 0, kStartZ)

}  // namespace game
