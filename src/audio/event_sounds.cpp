#include "audio/event_sounds.h"

#include <algorithm>

namespace audio {

namespace {

SoundId BonusSound(game::BonusKind kind) {
  switch (kind) {
    case game::BonusKind::Shield: return SoundId::BonusShield;
    case game::BonusKind::Ammunition: return SoundId::BonusAmmunition;
    case game::BonusKind::Range: return SoundId::BonusRange;
    case game::BonusKind::Power: return SoundId::BonusPower;
  }
  return SoundId::BonusShield;
}

VoiceRequest Placed(SoundId sound, TPoint3D where, float gain, float spread) {
  return {sound, true, where, gain, spread};
}

VoiceRequest OnShip(SoundId sound, float gain, float spread) { return {sound, false, {}, gain, spread}; }

}  // namespace

std::optional<VoiceRequest> VoiceFor(const game::GameEvent& e) {
  using game::EventKind;
  switch (e.kind) {
    // The player's own gun is a little quieter than what it hits: it fires often.
    case EventKind::PlayerFired: return OnShip(SoundId::PlayerShot, 0.55f, 0.06f);
    case EventKind::SaucerFired: return Placed(SoundId::SaucerShot, e.position, 0.9f, 0.06f);
    case EventKind::SaucerHit: return Placed(SoundId::SaucerHit, e.position, 0.9f, 0.08f);
    case EventKind::SaucerDestroyed: return Placed(SoundId::SaucerDestroyed, e.position, 1.0f, 0.1f);
    case EventKind::ShipHit: return OnShip(SoundId::ShipHit, 1.0f, 0.05f);
    // Raised every tick of contact: the engine keeps one scrape loop going while they come.
    case EventKind::ShipTouchingSaucer: return Placed(SoundId::Scrape, e.position, 0.7f, 0);
    case EventKind::BonusTaken: return OnShip(BonusSound(e.bonus), 0.8f, 0);
    case EventKind::Victory: return OnShip(SoundId::Victory, 0.9f, 0);
    case EventKind::Defeat: return OnShip(SoundId::Defeat, 0.9f, 0);
    // The warning beeps with the dashboard's blink, which the engine follows frame by frame; a
    // ship stopped by a planet, or a game starting, makes no sound of its own.
    case EventKind::ShipBlocked:
    case EventKind::ShieldWarningOn:
    case EventKind::ShieldWarningOff:
    case EventKind::GameStarted:
    case EventKind::Count: break;
  }
  return std::nullopt;
}

float DistanceGain(float distance) {
  const float d = std::clamp(distance, kReferenceDistance, kMaxDistance);
  return kReferenceDistance / (kReferenceDistance + kRolloff * (d - kReferenceDistance));
}

}  // namespace audio
