#include "platform_web/web_fullscreen.h"

#include <emscripten.h>

EM_JS(int, tavrin_is_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });

// Whether the page may ask for fullscreen now (within a press, or just after one).
EM_JS(int, tavrin_may_go_fullscreen, (), {
  return !navigator.userActivation || navigator.userActivation.isActive ? 1 : 0;
});

// A refusal (no press to ask within, a browser that does not allow it) is said once on the
// console as a warning, not thrown.
EM_JS(void, tavrin_request_fullscreen, (), {
  const root = document.documentElement;
  if (document.fullscreenElement || !root.requestFullscreen) return;
  root.requestFullscreen().catch((e) => console.warn("tavrin: fullscreen was refused: " + e.message));
});

EM_JS(void, tavrin_exit_fullscreen, (), {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
});

namespace platform_web {

void WebFullscreen::Apply(bool on) {
  if (applied_ && on == wanted_) return;
  applied_ = true;
  wanted_ = on;
  pending_ = false;
  if (!on) {
    tavrin_exit_fullscreen();
  } else if (!tavrin_is_fullscreen()) {
    if (tavrin_may_go_fullscreen()) tavrin_request_fullscreen();
    else pending_ = true;
  }
}

void WebFullscreen::Gesture() {
  if (!pending_) return;
  pending_ = false;
  if (wanted_) tavrin_request_fullscreen();
}

void WebFullscreen::Frame() {
  const bool shown = tavrin_is_fullscreen() != 0;
  if (shown_ && !shown && wanted_) {
    wanted_ = false;
    follow_(false);
  }
  shown_ = shown;
}

}  // namespace platform_web
