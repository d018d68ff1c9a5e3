#include "platform/key_map.h"

namespace platform {
namespace {

// Virtual-key codes of the classic desktop table for keys that type nothing.
struct NamedKey {
  SDL_Keycode sym;
  uint16_t vk;
};
constexpr NamedKey kNamedKeys[] = {
    {SDLK_BACKSPACE, 8},  {SDLK_TAB, 9},        {SDLK_RETURN, 13},     {SDLK_KP_ENTER, 13},
    {SDLK_LSHIFT, 16},    {SDLK_RSHIFT, 16},    {SDLK_LCTRL, 17},      {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},      {SDLK_RALT, 18},      {SDLK_PAUSE, 19},      {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},    {SDLK_PAGEUP, 33},    {SDLK_PAGEDOWN, 34},   {SDLK_END, 35},
    {SDLK_HOME, 36},      {SDLK_LEFT, 37},      {SDLK_UP, 38},         {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},      {SDLK_INSERT, 45},    {SDLK_DELETE, 46},     {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},  {SDLK_KP_MINUS, 109}, {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111},
};

constexpr SDL_Keycode kFunctionKeys[] = {SDLK_F1,  SDLK_F2,  SDLK_F3,  SDLK_F4,  SDLK_F5,  SDLK_F6,
                                         SDLK_F7,  SDLK_F8,  SDLK_F9,  SDLK_F10, SDLK_F11, SDLK_F12,
                                         SDLK_F13, SDLK_F14, SDLK_F15, SDLK_F16, SDLK_F17, SDLK_F18,
                                         SDLK_F19, SDLK_F20, SDLK_F21, SDLK_F22, SDLK_F23, SDLK_F24};

constexpr SDL_Keycode kKeypadDigits[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                         SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

// The virtual key of a key that types a character but is not a Latin letter: by position.
uint16_t KeyFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return uint16_t('A' + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return uint16_t('1' + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace

MappedKey MapKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
  if (sym >= SDLK_a && sym <= SDLK_z) {
    const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    const char32_t lower = char32_t(sym);
    return {uint16_t('A' + (sym - SDLK_a)), upper ? lower - U'a' + U'A' : lower};
  }
  if (sym >= SDLK_0 && sym <= SDLK_9) return {uint16_t(sym), char32_t(sym)};
  if (sym == SDLK_SPACE) return {32, U' '};
  for (const NamedKey& k : kNamedKeys)
    if (k.sym == sym) return {k.vk, 0};
  for (int i = 0; i < 24; ++i)
    if (kFunctionKeys[i] == sym) return {uint16_t(112 + i), 0};
  for (int i = 0; i < 10; ++i)
    if (kKeypadDigits[i] == sym) return {uint16_t(96 + i), char32_t(U'0' + i)};
  // Any other key that types a character (punctuation, letters of other scripts): the character,
  // and the virtual key of its position where there is one (the "1" key of a layout typing "&").
  if ((sym & SDLK_SCANCODE_MASK) == 0 && sym >= 32 && sym != 127 && sym < 0x110000)
    return {KeyFromScancode(scancode), char32_t(sym)};
  return {};
}

}  // namespace platform
