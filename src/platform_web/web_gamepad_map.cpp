#include "platform_web/web_gamepad_map.h"

#include <algorithm>
#include <cmath>
#include "framework/form.h"

namespace platform_web {

namespace {

// The standard layout's button numbers for the form's buttons.
constexpr std::array<int, size_t(TPadButton::Count)> kButtonIndex = {
    0,   // A: bottom face button
    1,   // B: right
    2,   // X: left
    3,   // Y: top
    8,   // Back (select)
    16,  // Guide
    9,   // Start
    10,  // LeftStick (pressed)
    11,  // RightStick
    4,   // LeftShoulder
    5,   // RightShoulder
    12,  // DPadUp
    13,  // DPadDown
    14,  // DPadLeft
    15,  // DPadRight
};
constexpr int kLeftTrigger = 6, kRightTrigger = 7;
constexpr int kStickAxes = 4;  // left X, left Y, right X, right Y: the form's first four axes

// Within the form's range (sticks -1 .. 1, triggers 0 .. 1); what is not a number is at rest.
float InRange(double value, float low) {
  if (!std::isfinite(value)) return 0.f;
  return float(std::clamp(value, double(low), 1.0));
}

}  // namespace

PadControls MapStandardPad(const WebPadReading& pad) {
  PadControls c;
  for (int i = 0; i < kStickAxes && size_t(i) < pad.axes.size(); ++i) c.axes[size_t(i)] = InRange(pad.axes[size_t(i)], -1.f);
  if (size_t(kLeftTrigger) < pad.buttons.size())
    c.axes[size_t(TPadAxis::TriggerLeft)] = InRange(pad.buttons[kLeftTrigger], 0.f);
  if (size_t(kRightTrigger) < pad.buttons.size())
    c.axes[size_t(TPadAxis::TriggerRight)] = InRange(pad.buttons[kRightTrigger], 0.f);
  for (size_t b = 0; b < kButtonIndex.size(); ++b) {
    const size_t i = size_t(kButtonIndex[b]);
    c.buttons[b] = i < pad.pressed.size() && pad.pressed[i];
  }
  return c;
}

void WebPadTracker::Update(const std::vector<WebPadReading>& pads) {
  if (slots_.size() < pads.size()) slots_.resize(pads.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    const bool present = i < pads.size() && pads[i].connected && pads[i].standard;
    if (!present) {
      if (slot.connected) {
        slot = {};
        form_.PadConnection(false);
      }
      continue;
    }
    if (!slot.connected) {
      slot.connected = true;
      slot.controls = {};
      form_.PadConnection(true);
    }
    const PadControls now = MapStandardPad(pads[i]);
    for (size_t a = 0; a < now.axes.size(); ++a)
      if (now.axes[a] != slot.controls.axes[a]) form_.PadAxis(TPadAxis(a), now.axes[a]);
    for (size_t b = 0; b < now.buttons.size(); ++b)
      if (now.buttons[b] != slot.controls.buttons[b]) form_.PadButton(TPadButton(b), now.buttons[b]);
    slot.controls = now;
  }
}

size_t WebPadTracker::Connected() const {
  return size_t(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.connected; }));
}

}  // namespace platform_web
