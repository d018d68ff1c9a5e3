#pragma once
// The game's keys: which key does which action. A key is recognised by the character it types
// (letters in either case, so Z Q S D work on any layout that types them) or, for keys that type
// nothing (the arrows, Escape), by its virtual-key code. Each action has two slots; the defaults are
// the keys of the cockpit's post-it and the "How to play" text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class GameAction : uint8_t { Accelerate, Brake, Left, Right, Fire, Stop, Pause, Count };
inline constexpr size_t kGameActionCount = size_t(GameAction::Count);

// One key: by character when keyChar is not 0, else by virtual-key code (0 and 0: no key).
struct BoundKey {
  uint16_t key = 0;
  char32_t keyChar = 0;
  bool Empty() const { return key == 0 && keyChar == 0; }
  bool operator==(const BoundKey&) const = default;
};

class KeyBindings {
 public:
  static constexpr size_t kSlots = 2;
  using Slots = std::array<BoundKey, kSlots>;

  KeyBindings() { ResetToDefaults(); }
  void ResetToDefaults();

  const Slots& Keys(GameAction action) const { return table_[size_t(action)]; }
  // Puts `key` in a slot of `action`; the key leaves any other slot that had it, so a key never
  // does two things. An empty key clears the slot. False (and no change) for a slot out of range.
  bool Bind(GameAction action, size_t slot, BoundKey key);
  // Whether a key event (its code and typed character) is one of the action's keys.
  bool Matches(GameAction action, uint16_t key, char32_t keyChar) const;
  // The action a key event does, if any (the first in action order).
  std::optional<GameAction> ActionOf(uint16_t key, char32_t keyChar) const;

 private:
  std::array<Slots, kGameActionCount> table_{};
};

// The action's name in files and scripts: "accelerate", "brake", "left", "right", "fire", "stop",
// "pause".
const char* ActionName(GameAction action);
std::optional<GameAction> ParseActionName(std::string_view name);

// A key as text for the settings file, read back by ParseBoundKey: one printable ASCII character
// (by character, lower case for letters), "space", "escape", "tab", "return", "left", "up",
// "right", "down", "char:N" (code point N) or "vk:N" (virtual-key code N); "" for no key.
std::string BoundKeyText(BoundKey key);
std::optional<BoundKey> ParseBoundKey(std::string_view text);
// The key as a player reads it on a settings screen: "Z", "Space", "Esc", "Up", "F1", "Key 93".
std::string BoundKeyLabel(BoundKey key);

}  // namespace game
