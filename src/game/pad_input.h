#pragma once
// The gamepad as the game reads it, with no device behind it: the platform (or a script) reports
// axes, buttons and pads coming and going; this keeps their state and turns it into what the game
// uses: the left stick past a radial dead zone, and the triggers as keys with a press threshold,
// a lower release threshold (a trigger resting near the threshold does not chatter) and the key
// repeat a held key gets from the desktop, counted in timer firings.
#include <array>
#include <cstddef>
#include "framework/pad.h"
#include "framework/types.h"

namespace game {

class PadInput {
 public:
  static constexpr float kDefaultDeadZone = 0.15f, kMaxDeadZone = 0.9f;
  static constexpr float kTriggerPress = 0.5f, kTriggerRelease = 0.3f;
  // A held trigger repeats like a held key on a desktop: a first repeat after 0.66 s, then 25 a
  // second (in 10 ms firings of the game tick).
  static constexpr int kRepeatDelay = 66, kRepeatPeriod = 4;

  enum class Edge { None, Pressed, Released };

  // The radial dead zone, as a fraction of full tilt (clamped to 0 .. kMaxDeadZone).
  void SetDeadZone(float fraction);
  float DeadZone() const { return deadZone_; }

  // Pads plugged in (several pads act as one).
  void Connect() { ++connected_; }
  // False when no pad was connected. When the last one goes, every axis and button returns to rest.
  bool Disconnect();
  int Connected() const { return connected_; }

  // Stores an axis (sticks clamped to -1..1, triggers to 0..1); for a trigger, whether it crossed a
  // threshold and so was pressed or released as a key is.
  Edge SetAxis(TPadAxis axis, float value);
  float Axis(TPadAxis axis) const;
  // Stores a button; whether it changed (a report of the state it already had is no press).
  bool SetButton(TPadButton button, bool down);
  bool Held(TPadButton button) const;
  bool TriggerHeld(TPadAxis trigger) const;

  // The left stick past the dead zone: zero inside it, then a length growing from 0 at its edge to
  // 1 at full tilt, in the stick's direction (y positive down, as the pad reports it).
  TPointF LeftStick() const;

  // One firing of the game tick with `trigger` held: whether a repeated press is due now.
  bool RepeatDue(TPadAxis trigger);

 private:
  static size_t TriggerIndex(TPadAxis trigger) { return trigger == TPadAxis::TriggerRight ? 1 : 0; }
  float deadZone_ = kDefaultDeadZone;
  int connected_ = 0;
  std::array<float, size_t(TPadAxis::Count)> axes_{};
  std::array<bool, size_t(TPadButton::Count)> buttons_{};
  std::array<bool, 2> triggerHeld_{};
  std::array<int, 2> heldFirings_{};
};

}  // namespace game
