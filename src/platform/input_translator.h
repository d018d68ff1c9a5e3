#pragma once
// Delivers SDL's input events to the form: keys as virtual-key codes and characters, mouse buttons
// and motion in the form's units (client-area pixels of the drawable, which differ from window
// points on high-DPI screens), the pointer leaving the window, focus loss releasing held keys (then
// telling the form). Window-level events it does not handle itself (close, resize) are reported to the
// caller, and so are the keys that belong to the window rather than the game: F11 (fullscreen) and M
// (mute), which never reach the form.
#include <SDL2/SDL_events.h>
#include <cstdint>
#include <vector>
#include "platform/key_map.h"

class TForm;
struct TShiftState;

namespace platform {

class InputTranslator {
 public:
  explicit InputTranslator(TForm& form) : form_(form) {}

  // What the caller has to do after an event.
  enum class Action { None, Quit, Resized, ToggleFullscreen, ToggleMute };

  // Form units per window point (drawable size / window size) on each axis.
  void SetScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
  // Hands one event to the form.
  Action Handle(const SDL_Event& e);
  // Sends a key-up for every key still held (focus lost), with the character it was pressed with:
  // the game recognises letters by their character.
  void ReleaseHeldKeys();
  // Keys held now, in the order they were pressed.
  const std::vector<MappedKey>& HeldKeys() const { return held_; }

 private:
  void Key(const SDL_KeyboardEvent& k, bool down);
  TForm& form_;
  float scaleX_ = 1, scaleY_ = 1;
  std::vector<MappedKey> held_;
  uint32_t buttons_ = 0;  // SDL_BUTTON_*MASK bits of the buttons held
};

// The modifier and button state as the form sees it: SDL_KMOD_* bits and SDL_BUTTON_*MASK bits.
TShiftState ShiftStateFrom(uint16_t keyMod, uint32_t buttonMask);

}  // namespace platform
