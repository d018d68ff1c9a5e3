#include <gtest/gtest.h>
#include "platform_web/web_key_map.h"

using platform_web::MapWebKey;
using platform_web::WebKey;

// The browser's (code, key, keyCode) give the same virtual key and character as the desktop's key
// map gives for the same key.
TEST(WebKeyMap, KeysAsTheDesktopMapsThem) {
  struct Case {
    const char* code;
    const char* key;
    uint32_t keyCode;
    WebKey want;
  };
  const Case cases[] = {
      {"KeyA", "a", 65, {'A', U'a'}},
      {"KeyA", "A", 65, {'A', U'A'}},          // Shift or Caps Lock
      {"KeyQ", "a", 65, {'A', U'a'}},          // the key typing "a" on a French layout
      {"KeyQ", "й", 81, {'Q', U'й'}},          // another script: the place, and the letter typed
      {"Digit1", "!", 49, {'1', U'1'}},        // shifted digits still give the digit
      {"Digit1", "&", 49, {'1', U'1'}},
      {"Numpad4", "4", 100, {100, U'4'}},
      {"Space", " ", 32, {32, U' '}},
      {"ArrowLeft", "ArrowLeft", 37, {37, 0}},
      {"ArrowUp", "ArrowUp", 38, {38, 0}},
      {"Escape", "Escape", 27, {27, 0}},
      {"Enter", "Enter", 13, {13, 0}},
      {"ShiftLeft", "Shift", 16, {16, 0}},
      {"F1", "F1", 112, {112, 0}},
      {"Comma", ",", 188, {0, U','}},
      {"Unidentified", "Unidentified", 0, {0, 0}},
  };
  for (const Case& c : cases) {
    const WebKey got = MapWebKey(c.code, c.key, c.keyCode);
    EXPECT_EQ(got.key, c.want.key) << c.code << " " << c.key;
    EXPECT_EQ(uint32_t(got.keyChar), uint32_t(c.want.keyChar)) << c.code << " " << c.key;
  }
}
