#pragma once
// Turns a browser key event into the form's key event, as the desktop's key map does for SDL's:
// a Windows virtual-key code and the typed character. Latin letters are recognised by what the
// layout types; digits and other scripts' letters by their place on the keyboard (KeyboardEvent.code).
#include <cstdint>
#include <string>

namespace platform_web {

struct WebKey {
  uint16_t key = 0;      // virtual-key code, 0 when the key has none
  char32_t keyChar = 0;  // typed character, 0 when the key types none
  bool operator==(const WebKey&) const = default;
};

// `code` and `key` are KeyboardEvent's strings, `keyCode` its legacy code (the virtual-key code
// for the keys that type nothing).
WebKey MapWebKey(const std::string& code, const std::string& key, uint32_t keyCode);

}  // namespace platform_web
