// From game events to voices, as one table: which sound each event makes, whether it is placed
// where the event happened, how loud it starts and how loud it is heard at a distance.
#include <gtest/gtest.h>
#include <cmath>
#include "audio/event_sounds.h"

namespace {

using audio::SoundId;
using game::EventKind;

const TPoint3D kWhere{12, -3, 40};

game::GameEvent Event(EventKind kind, game::BonusKind bonus = game::BonusKind::Shield) {
  game::GameEvent e;
  e.kind = kind;
  e.position = kWhere;
  e.bonus = bonus;
  return e;
}

struct Row {
  game::GameEvent event;
  bool heard;
  SoundId sound;
  bool placed;         // at the event's position (else on the ship, at the listener)
  float minGain, maxGain;
  bool varies;         // repeated, it must not sound identical
};

TEST(EventSounds, EachEventMakesItsSoundInItsPlace) {
  const Row rows[] = {
      {Event(EventKind::PlayerFired), true, SoundId::PlayerShot, false, 0.3f, 0.8f, true},
      {Event(EventKind::SaucerFired), true, SoundId::SaucerShot, true, 0.6f, 1.f, true},
      {Event(EventKind::SaucerHit), true, SoundId::SaucerHit, true, 0.6f, 1.f, true},
      {Event(EventKind::SaucerDestroyed), true, SoundId::SaucerDestroyed, true, 0.8f, 1.f, true},
      {Event(EventKind::ShipHit), true, SoundId::ShipHit, false, 0.8f, 1.f, true},
      {Event(EventKind::ShipTouchingSaucer), true, SoundId::Scrape, true, 0.3f, 1.f, false},
      {Event(EventKind::BonusTaken, game::BonusKind::Shield), true, SoundId::BonusShield, false, 0.5f, 1.f, false},
      {Event(EventKind::BonusTaken, game::BonusKind::Ammunition), true, SoundId::BonusAmmunition, false, 0.5f, 1.f, false},
      {Event(EventKind::BonusTaken, game::BonusKind::Range), true, SoundId::BonusRange, false, 0.5f, 1.f, false},
      {Event(EventKind::BonusTaken, game::BonusKind::Power), true, SoundId::BonusPower, false, 0.5f, 1.f, false},
      {Event(EventKind::Victory), true, SoundId::Victory, false, 0.6f, 1.f, false},
      {Event(EventKind::Defeat), true, SoundId::Defeat, false, 0.6f, 1.f, false},
      // Heard otherwise (the beep follows the blink) or not at all.
      {Event(EventKind::ShieldWarningOn), false, {}, false, 0, 0, false},
      {Event(EventKind::ShieldWarningOff), false, {}, false, 0, 0, false},
      {Event(EventKind::ShipBlocked), false, {}, false, 0, 0, false},
      {Event(EventKind::GameStarted), false, {}, false, 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(game::EventKindName(row.event.kind)) + " " + std::to_string(int(row.event.bonus)));
    const auto v = audio::VoiceFor(row.event);
    ASSERT_EQ(v.has_value(), row.heard);
    if (!v) continue;
    EXPECT_EQ(v->sound, row.sound) << audio::SoundName(v->sound);
    EXPECT_EQ(v->placed, row.placed);
    if (row.placed) {
      EXPECT_EQ(v->position, kWhere);
    }
    EXPECT_GE(v->gain, row.minGain);
    EXPECT_LE(v->gain, row.maxGain);
    EXPECT_EQ(v->pitchSpread > 0, row.varies);
    EXPECT_LE(v->pitchSpread, 0.12f) << "a variation, not another sound";
  }
}

TEST(EventSounds, LoudnessFallsWithDistanceAsTheSceneNeeds) {
  struct Case {
    float distance;
    float db;  // gain in decibels, within 1 dB
  };
  const Case cases[] = {
      {0, 0},         // on the ship
      {4, 0},         // within a saucer's length: full loudness
      {22.5f, -16.3f},  // the edge of the zone where saucers fire
      {40, -21.4f},   // a saucer's shot's reach
      {75, -27.0f},   // past the farthest shot: no quieter from here on
      {300, -27.0f},  // across the whole field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(20 * std::log10(audio::DistanceGain(c.distance)), c.db, 1.0);
  }
}

}  // namespace
