#pragma once
// From the game's events to voices: which sound each event makes, where it is placed, how loud it
// is, and how much its pitch may vary. A pure table, tested without a device.
#include <optional>
#include "audio/synth/sound_id.h"
#include "framework/types.h"
#include "game/game_events.h"

namespace audio {

struct VoiceRequest {
  SoundId sound = SoundId::PlayerShot;
  // Placed in the world at `position` (the frame of the game's events); otherwise heard at the
  // listener, as sounds of the ship itself and of the interface are.
  bool placed = false;
  TPoint3D position{};
  float gain = 1;         // before distance and the effects volume
  float pitchSpread = 0;  // each play picks a pitch within 1 ± pitchSpread
};

// The voice an event makes, or none (events the player hears otherwise, or not at all).
std::optional<VoiceRequest> VoiceFor(const game::GameEvent& e);

// Fall-off with distance, tuned to the scene: the playfield is 300 units across, a saucer fires
// within 22.5 units, a shot flies 40 to 60. Within a saucer's length of the ship a sound is at full
// loudness; at the edge of the detection zone it is about 16 dB down; past the farthest shot's
// reach it falls no further, so a burst across the field is faint but heard.
inline constexpr float kReferenceDistance = 4, kRolloff = 1.2f, kMaxDistance = 75;

// The gain distance alone gives (OpenAL's inverse distance, clamped), 0 to 1.
float DistanceGain(float distance);

}  // namespace audio
