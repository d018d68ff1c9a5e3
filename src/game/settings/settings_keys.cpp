#include "game/settings/settings_keys.h"

#include "game/script/script_syntax.h"

namespace game {

KeyBindings BindingsOf(const KeyNames& keys) {
  KeyBindings table;
  for (size_t i = 0; i < kKeyActionCount; ++i) {
    const std::optional<script::KeyEvent> key = script::ParseKey(keys[i]);
    if (!key) continue;
    // A key that types a character is recognised by it, as the game's own keys are.
    const BoundKey bound = key->keyChar != 0 ? BoundKey{0, key->keyChar} : BoundKey{key->key, 0};
    table.Bind(KeyAction(i), 0, bound);
  }
  return table;
}

}  // namespace game
