#pragma once
// Turns an SDL key event into the form's key event: a Windows virtual-key code and the character the
// key types. Letters are recognised by the layout-mapped keysym, so on any layout the key that types
// "z" arrives as Key 90 / KeyChar 'z'.
#include <cstdint>
#include <SDL2/SDL_keyboard.h>

namespace platform {

// The form's view of a key.
struct MappedKey {
  uint16_t key = 0;        // virtual-key code, 0 when the key has none
  char32_t keyChar = 0;    // typed character, 0 when the key types none
  bool operator==(const MappedKey&) const = default;
};

// Maps a keysym, its scancode and the modifier state (SDL's KMOD_* bits) to a virtual key and a
// character. Letters are lower case, upper case when exactly one of Shift and Caps Lock is on; other
// printable keys give their unshifted character.
MappedKey MapKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod);

}  // namespace platform
