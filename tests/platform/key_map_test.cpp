/*
 * Checks how an SDL keysym, scancode and modifier state turn into a virtual key code and a typed
 * character. Each row of the table at the bottom becomes one test, which calls MapKey once and
 * compares both results, so covering another key takes only another row.
 */
#include <gtest/gtest.h>
#include "platform/key_map.h"

namespace {

// The first four fields name the case and give the input, the last two the expected result. Zero
// means no virtual key or no character: comma expects key 0 with U','.
struct KeyCase {
  const char* what;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  uint16_t mod;
  uint16_t key;
  char32_t keyChar;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace;
// failures then show the row's name.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class KeyMapTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, GivesVirtualKeyAndCharacter) {
  const KeyCase& c = GetParam();
  const platform::MappedKey m = platform::MapKey(c.sym, c.scancode, c.mod);
  EXPECT_EQ(m.key, c.key);
  EXPECT_EQ(uint32_t(m.keyChar), uint32_t(c.keyChar));
}

// Where keysym and position disagree, a Latin letter goes by its keysym, while "&" on the 1 key
// takes 49 and the Cyrillic letter on the F key takes 70 from the position.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyMapTest,
    testing::Values(
        KeyCase{"z", SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, 90, U'z'},
        KeyCase{"Shift+z", SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT, 90, U'Z'},
        KeyCase{"CapsLock z", SDLK_z, SDL_SCANCODE_Z, KMOD_CAPS, 90, U'Z'},
        KeyCase{"CapsLock+Shift z", SDLK_z, SDL_SCANCODE_Z, KMOD_CAPS | KMOD_RSHIFT, 90, U'z'},
        KeyCase{"a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 65, U'a'},
        // On an AZERTY layout the key in the Q position types "a": the keysym decides, not the position.
        KeyCase{"AZERTY a on the Q key", SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 65, U'a'},
        KeyCase{"AZERTY z on the W key", SDLK_z, SDL_SCANCODE_W, KMOD_NONE, 90, U'z'},
        KeyCase{"AZERTY q on the A key", SDLK_q, SDL_SCANCODE_A, KMOD_NONE, 81, U'q'},
        KeyCase{"Ctrl+d keeps its letter", SDLK_d, SDL_SCANCODE_D, KMOD_LCTRL, 68, U'd'},
        KeyCase{"digit 1", SDLK_1, SDL_SCANCODE_1, KMOD_NONE, 49, U'1'},
        KeyCase{"digit 0", SDLK_0, SDL_SCANCODE_0, KMOD_NONE, 48, U'0'},
        KeyCase{"AZERTY & on the 1 key", SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_NONE, 49, U'&'},
        KeyCase{"space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, 32, U' '},
        KeyCase{"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 27, 0},
        KeyCase{"left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, 37, 0},
        KeyCase{"up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 38, 0},
        KeyCase{"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, 39, 0},
        KeyCase{"down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, 40, 0},
        KeyCase{"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 112, 0},
        KeyCase{"F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, 122, 0},
        KeyCase{"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, 123, 0},
        KeyCase{"return", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 13, 0},
        KeyCase{"left shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 16, 0},
        KeyCase{"keypad 5", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM, 101, U'5'},
        KeyCase{"comma", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_NONE, 0, U','},
        KeyCase{"Cyrillic letter on the F key", SDL_Keycode(0x430), SDL_SCANCODE_F, KMOD_NONE, 70, U'\u0430'},
        KeyCase{"unknown key", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, 0, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) {
      std::string n;
      // Test names may hold only letters, digits and underscores and must be unique: "Shift+z"
      // becomes Shift_z, so a row named "Shift z" would clash. The cast is needed because isalnum
      // is undefined for negative char values.
      for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

}  // namespace
