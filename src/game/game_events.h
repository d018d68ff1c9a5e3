#pragma once
// What happens in a game, as typed events that the model raises at the moment it happens within the
// tick. Listeners (effects, sound, records) observe the form; none of them can change the game.
#include <array>
#include <cstdint>
#include <string_view>
#include "framework/types.h"
#include "game/bonus_kind.h"

namespace game {

enum class EventKind : uint8_t {
  PlayerFired,         // a player shot leaves the ship
  SaucerFired,         // a saucer's shot leaves it
  SaucerHit,           // a player shot hits a saucer that survives it
  SaucerDestroyed,     // a player shot takes a saucer's last life points
  ShipHit,             // an enemy shot hits the ship
  ShipTouchingSaucer,  // a saucer holds the ship, once per tick of contact
  BonusTaken,          // the ship collects a box
  ShipBlocked,         // a moving ship is stopped by the star or a solid planet
  ShieldWarningOn,     // the shield warning starts blinking
  ShieldWarningOff,    // the shield warning stops (shield back above 20, or the space screen left)
  Victory,             // the victory message shows
  Defeat,              // the defeat message shows
  GameStarted,         // a new game's scene is built, before its first tick
  Count
};
inline constexpr size_t kEventKindCount = size_t(EventKind::Count);

// Positions are in the frame of the world node hSol, as every game position is.
struct GameEvent {
  EventKind kind = EventKind::GameStarted;
  TPoint3D position{};  // where it happened: the shooter, the saucer, the box, the ship
  int32_t value = 0;    // SaucerHit: hits left at the current power; ShipHit, ShipTouchingSaucer:
                        // shield lost; BonusTaken: the box's amount (20, 30, 10 or 1)
  BonusKind bonus{};    // BonusTaken
  bool changed = false;           // BonusTaken: whether the box changed the state
  int32_t before = 0, after = 0;  // BonusTaken: the field's value before and after
  TPoint3D source{};              // ShipHit: where the shot that hit was fired from
};

class GameEventObserver {
 public:
  virtual ~GameEventObserver() = default;
  virtual void OnGameEvent(const GameEvent& e) = 0;
};

// The kind's name as the dump writes it ("playerFired", "saucerHit"...).
std::string_view EventKindName(EventKind kind);

using EventCounts = std::array<uint32_t, kEventKindCount>;

}  // namespace game
