/*
 * Samples the browser's pads into readings_, which outlives the poll so that the next one can tell
 * a new press from a held button. The press callback runs first, then the tracker gets the
 * readings. Rumble keeps no state and goes straight to the page's script.
 */
#include "platform_web/web_gamepad.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <algorithm>
#include <cstring>

EM_JS(void, tavrin_pad_rumble, (double strength, double ms), {
  const pads = navigator.getGamepads ? navigator.getGamepads() : [];
  for (const pad of pads) {
    // The browser's list has null entries for empty slots.
    const motor = pad && pad.vibrationActuator;
    if (!motor || !motor.playEffect) continue;
    // playEffect returns a promise; a refused rumble is dropped quietly here.
    motor.playEffect("dual-rumble", {duration: ms, strongMagnitude: strength, weakMagnitude: strength}).catch(() => {});
  }
});

namespace platform_web {

void WebGamepads::Poll(const std::function<void()>& press) {
  if (unsupported_) return;
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
    unsupported_ = true;  // no Gamepad API in this browser: never asked again
    return;
  }
  const int count = emscripten_get_num_gamepads();
  readings_.resize(count > 0 ? size_t(count) : 0);
  bool pressed = false;
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent e;
    WebPadReading& r = readings_[size_t(i)];
    if (emscripten_get_gamepad_status(i, &e) != EMSCRIPTEN_RESULT_SUCCESS || !e.connected) {
      // Forgets held buttons too, so a pad that returns with one down counts as a new press.
      r = {};
      continue;
    }
    // Read before the assigns below overwrite the last poll. Only going from no button to some
    // counts: with button 0 held, adding button 1 is no new press.
    const bool wasDown = r.pressed.size() > 0 && std::find(r.pressed.begin(), r.pressed.end(), true) != r.pressed.end();
    r.connected = true;
    r.standard = std::strcmp(e.mapping, "standard") == 0;
    r.axes.assign(e.axis, e.axis + std::max(0, e.numAxes));
    r.buttons.assign(e.analogButton, e.analogButton + std::max(0, e.numButtons));
    r.pressed.assign(e.digitalButton, e.digitalButton + std::max(0, e.numButtons));
    const bool isDown = std::find(r.pressed.begin(), r.pressed.end(), true) != r.pressed.end();
    if (isDown && !wasDown) pressed = true;
  }
  if (pressed && press) press();
  tracker_.Update(readings_);
}

void WebGamepads::Rumble(float strength, uint32_t milliseconds) { tavrin_pad_rumble(strength, milliseconds); }

}  // namespace platform_web
