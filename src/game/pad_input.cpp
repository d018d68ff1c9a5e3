/*
 * Stores the latest axis and button reports and derives presses, releases, repeats and a stick
 * vector from them. A trigger's press in SetAxis zeroes the count that RepeatDue then advances.
 * LeftStick computes from the stored axes at each call, so a new dead zone applies at the next
 * read.
 */
#include "game/pad_input.h"

#include <algorithm>
#include <cmath>

namespace game {

void PadInput::SetDeadZone(float fraction) {
  // The cap of 0.9 keeps LeftStick's divisor, 1 - deadZone_, well above zero.
  deadZone_ = std::isfinite(fraction) ? std::clamp(fraction, 0.f, kMaxDeadZone) : kDefaultDeadZone;
}

bool PadInput::Disconnect() {
  if (connected_ == 0) return false;
  if (--connected_ == 0) {
    axes_.fill(0);
    buttons_.fill(false);
    triggerHeld_.fill(false);
    heldFirings_.fill(0);
  }
  return true;
}

PadInput::Edge PadInput::SetAxis(TPadAxis axis, float value) {
  const size_t i = size_t(axis);
  if (i >= axes_.size()) return Edge::None;
  const bool trigger = axis == TPadAxis::TriggerLeft || axis == TPadAxis::TriggerRight;
  // std::clamp would let NaN through; as 0 it releases a held trigger.
  if (!std::isfinite(value)) value = 0;
  value = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
  axes_[i] = value;
  if (!trigger) return Edge::None;
  bool& held = triggerHeld_[TriggerIndex(axis)];
  if (!held && value >= kTriggerPress) {
    held = true;
    heldFirings_[TriggerIndex(axis)] = 0;
    return Edge::Pressed;
  }
  if (held && value < kTriggerRelease) {
    held = false;
    return Edge::Released;
  }
  return Edge::None;
}

float PadInput::Axis(TPadAxis axis) const { return size_t(axis) < axes_.size() ? axes_[size_t(axis)] : 0.f; }

bool PadInput::SetButton(TPadButton button, bool down) {
  const size_t i = size_t(button);
  if (i >= buttons_.size() || buttons_[i] == down) return false;
  buttons_[i] = down;
  return true;
}

bool PadInput::Held(TPadButton button) const { return size_t(button) < buttons_.size() && buttons_[size_t(button)]; }

bool PadInput::TriggerHeld(TPadAxis trigger) const { return triggerHeld_[TriggerIndex(trigger)]; }

TPointF PadInput::LeftStick() const {
  const float x = axes_[size_t(TPadAxis::LeftX)], y = axes_[size_t(TPadAxis::LeftY)];
  const float length = std::hypot(x, y);
  if (length <= deadZone_ || length == 0) return {0, 0};
  // With a dead zone of 0.15, a length of 0.575 gives 0.5; a corner's 1.41 is capped at 1.
  const float scaled = std::min((length - deadZone_) / (1 - deadZone_), 1.f);
  return {x / length * scaled, y / length * scaled};
}

bool PadInput::RepeatDue(TPadAxis trigger) {
  const size_t i = TriggerIndex(trigger);
  if (!triggerHeld_[i]) return false;
  // Each call counts as one firing: true at 66, 70, 74 and so on.
  const int n = ++heldFirings_[i];
  return n >= kRepeatDelay && (n - kRepeatDelay) % kRepeatPeriod == 0;
}

}  // namespace game
