#include "platform/input_translator.h"

#include <SDL2/SDL_mouse.h>
#include <algorithm>
#include "framework/form.h"
#include "platform/key_map.h"

namespace platform {

TShiftState ShiftStateFrom(uint16_t keyMod, uint32_t buttonMask) {
  TShiftState s;
  s.Left = (buttonMask & SDL_BUTTON_LMASK) != 0;
  s.Right = (buttonMask & SDL_BUTTON_RMASK) != 0;
  s.Middle = (buttonMask & SDL_BUTTON_MMASK) != 0;
  s.Shift = (keyMod & KMOD_SHIFT) != 0;
  s.Ctrl = (keyMod & KMOD_CTRL) != 0;
  s.Alt = (keyMod & KMOD_ALT) != 0;
  return s;
}

namespace {

bool ButtonOf(uint8_t sdlButton, TMouseButton& out, uint32_t& mask) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: out = TMouseButton::Left; mask = SDL_BUTTON_LMASK; return true;
    case SDL_BUTTON_RIGHT: out = TMouseButton::Right; mask = SDL_BUTTON_RMASK; return true;
    case SDL_BUTTON_MIDDLE: out = TMouseButton::Middle; mask = SDL_BUTTON_MMASK; return true;
    default: return false;
  }
}

// M mutes and unmutes the sound: recognised by the character it types on the player's layout, with
// no Ctrl, Alt or system key held.
bool IsMuteKey(const SDL_KeyboardEvent& k) {
  if (k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
  const char32_t c = MapKey(k.keysym.sym, k.keysym.scancode, k.keysym.mod).keyChar;
  return c == U'm' || c == U'M';
}

}  // namespace

void InputTranslator::Key(const SDL_KeyboardEvent& k, bool down) {
  const MappedKey m = MapKey(k.keysym.sym, k.keysym.scancode, k.keysym.mod);
  const TShiftState shift = ShiftStateFrom(k.keysym.mod, 0);
  auto it = std::find_if(held_.begin(), held_.end(), [&](const MappedKey& h) {
    return h.key == m.key && (m.key != 0 || h.keyChar == m.keyChar);
  });
  if (down) {
    if (it == held_.end()) held_.push_back(m);
    form_.KeyDown(m.key, m.keyChar, shift);
  } else {
    if (it != held_.end()) held_.erase(it);
    form_.KeyUp(m.key, m.keyChar, shift);
  }
}

void InputTranslator::ReleaseHeldKeys() {
  const std::vector<MappedKey> keys = std::move(held_);
  held_.clear();
  for (const MappedKey& k : keys) form_.KeyUp(k.key, k.keyChar, {});
}

InputTranslator::Action InputTranslator::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return Action::Quit;
    case SDL_KEYDOWN:
      // F11 belongs to the window (fullscreen), not to the game; a held F11 toggles once.
      if (e.key.keysym.sym == SDLK_F11) return e.key.repeat ? Action::None : Action::ToggleFullscreen;
      if (IsMuteKey(e.key)) return e.key.repeat ? Action::None : Action::ToggleMute;
      Key(e.key, true);
      return Action::None;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_F11 || IsMuteKey(e.key)) return Action::None;
      Key(e.key, false);
      return Action::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      TMouseButton button;
      uint32_t mask = 0;
      if (!ButtonOf(e.button.button, button, mask)) return Action::None;
      // The state that comes with the event: the buttons held, the one that changed included (a
      // press and its release both carry it).
      buttons_ |= mask;
      const TShiftState shift = ShiftStateFrom(uint16_t(SDL_GetModState()), buttons_);
      if (e.type == SDL_MOUSEBUTTONUP) buttons_ &= ~mask;
      const float x = float(e.button.x) * scaleX_, y = float(e.button.y) * scaleY_;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        form_.MouseDown(button, shift, x, y);
      else
        form_.MouseUp(button, shift, x, y);
      return Action::None;
    }
    case SDL_MOUSEMOTION: {
      const TShiftState shift = ShiftStateFrom(uint16_t(SDL_GetModState()), e.motion.state);
      form_.MouseMove(shift, float(e.motion.x) * scaleX_, float(e.motion.y) * scaleY_);
      return Action::None;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return Action::Quit;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Action::Resized;
        case SDL_WINDOWEVENT_LEAVE: form_.MouseLeaveWindow(); return Action::None;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The keys first, as released before the focus went; then the form may pause.
          ReleaseHeldKeys();
          form_.FocusChanged(false);
          return Action::None;
        case SDL_WINDOWEVENT_FOCUS_GAINED: form_.FocusChanged(true); return Action::None;
        default: return Action::None;
      }
    default:
      return Action::None;
  }
}

}  // namespace platform
