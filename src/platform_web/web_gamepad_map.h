#pragma once
// A gamepad as the browser reports it (the Gamepad API's "standard" layout) in the form's terms:
// the same sticks, triggers and buttons SDL's game-controller layout names on the desktop. The
// browser is polled once a frame; WebPadTracker turns each poll into the changes the form receives,
// as SDL's events are on the desktop.
#include <array>
#include <cstddef>
#include <vector>
#include "framework/pad.h"

class TForm;

namespace platform_web {

// One pad in one poll: what navigator.getGamepads() says of it.
struct WebPadReading {
  bool connected = false;
  bool standard = false;        // mapping == "standard": the browser knows where each control is
  std::vector<double> axes;     // -1 .. 1, up and left negative
  std::vector<double> buttons;  // 0 .. 1 (the triggers are buttons 6 and 7 in the standard layout)
  std::vector<bool> pressed;
};

// The form's view of a pad: every axis and button.
struct PadControls {
  std::array<float, size_t(TPadAxis::Count)> axes{};
  std::array<bool, size_t(TPadButton::Count)> buttons{};
  bool operator==(const PadControls&) const = default;
};

// The standard layout to the form's controls, each within the form's range; a missing axis or
// button is at rest.
PadControls MapStandardPad(const WebPadReading& pad);

// Follows the pads from poll to poll and hands the form what changed: a pad that appears (with a
// standard layout) is a connection followed by whatever it already holds away from rest; one that
// goes is a disconnection (the game lets go of what it held); otherwise each axis and button that
// changed, axes first. Pads without a standard layout are left out, as SDL leaves out pads its
// mapping database does not know.
class WebPadTracker {
 public:
  explicit WebPadTracker(TForm& form) : form_(form) {}
  // `pads` indexed as the browser indexes them (a gap is a pad that is not connected).
  void Update(const std::vector<WebPadReading>& pads);
  size_t Connected() const;

 private:
  struct Slot {
    bool connected = false;
    PadControls controls;
  };
  TForm& form_;
  std::vector<Slot> slots_;
};

}  // namespace platform_web
