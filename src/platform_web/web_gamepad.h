#pragma once
// Gamepads through the browser's Gamepad API: polled once a frame, before the clock, and handed to
// the form as the desktop's SDL events are (web_gamepad_map.h). Rumble where the browser offers it.
#include <cstdint>
#include <functional>
#include "platform_web/web_gamepad_map.h"

namespace platform_web {

class WebGamepads {
 public:
  explicit WebGamepads(TForm& form) : tracker_(form) {}
  // Reads every pad and hands the form what changed. `press` is called when a pad's button goes
  // down (a press of the player's, as far as the sound's start is concerned).
  void Poll(const std::function<void()>& press);
  // A short rumble of every pad that can (strength 0 .. 1).
  static void Rumble(float strength, uint32_t milliseconds);

 private:
  WebPadTracker tracker_;
  std::vector<WebPadReading> readings_;
  bool unsupported_ = false;
};

}  // namespace platform_web
