/*
 * Holds the table of keys per action, matches key events against it and converts keys to and from
 * text. Bind stores letters folded to lower case and frees the key elsewhere first; Matches and
 * ActionOf then read the table. BoundKeyText and ParseBoundKey share kNamedKeys, so a named key
 * reads back as the same key, while BoundKeyLabel is for display only.
 */
#include "game/key_bindings.h"

#include <charconv>
#include "framework/form.h"

namespace game {
namespace {

// Letters match in either case (Shift or Caps Lock do not change what the key does).
char32_t Folded(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

// A key bound by character ignores the event's code, and one bound by code ignores its character.
// The tests against 0 keep an empty slot from matching an event that lacks a code or a character.
bool KeyMatches(BoundKey bound, uint16_t key, char32_t keyChar) {
  if (bound.keyChar != 0) return keyChar != 0 && Folded(bound.keyChar) == Folded(keyChar);
  return bound.key != 0 && bound.key == key;
}

constexpr const char* kActionNames[kGameActionCount] = {"accelerate", "brake", "left", "right",
                                                        "fire",       "stop",  "pause"};

struct NamedKey {
  std::string_view name;
  BoundKey key;
};
// Space is held by character, the others by code. BoundKeyText searches here first; without its
// entry, space would be written as "char:32".
constexpr NamedKey kNamedKeys[] = {{"space", {0, U' '}},        {"escape", {vk::Escape, 0}},
                                   {"tab", {vk::Tab, 0}},       {"return", {vk::Return, 0}},
                                   {"left", {vk::Left, 0}},     {"up", {vk::Up, 0}},
                                   {"right", {vk::Right, 0}},   {"down", {vk::Down, 0}}};

// Accepts decimal digits only, up to the end of the text: "12x", "-1", an overflow or a value
// above max gives nullopt.
std::optional<uint32_t> Number(std::string_view text, uint32_t max) {
  uint32_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || p != end || v > max) return std::nullopt;
  return v;
}

}  // namespace

void KeyBindings::ResetToDefaults() {
  // Writes both slots, so an action given one key here has its second slot emptied. It bypasses
  // Bind's search for duplicates: the defaults must differ from one another.
  auto set = [this](GameAction a, BoundKey first, BoundKey second = {}) { table_[size_t(a)] = {first, second}; };
  set(GameAction::Accelerate, {0, U'z'}, {vk::Up, 0});
  set(GameAction::Brake, {0, U's'}, {vk::Down, 0});
  set(GameAction::Left, {0, U'q'}, {vk::Left, 0});
  set(GameAction::Right, {0, U'd'}, {vk::Right, 0});
  set(GameAction::Fire, {0, U' '});
  set(GameAction::Stop, {vk::Escape, 0});
  set(GameAction::Pause, {0, U'p'});
}

bool KeyBindings::Bind(GameAction action, size_t slot, BoundKey key) {
  if (size_t(action) >= kGameActionCount || slot >= kSlots) return false;
  if (key.keyChar != 0) key = {0, Folded(key.keyChar)};  // by character: the code does not matter
  if (!key.Empty()) {
    // Clear first, store after: the other way round, this loop would wipe the new key too. Binding
    // 'Z' to Fire, for instance, folds it to 'z' and takes it from Accelerate, which keeps Up.
    for (Slots& slots : table_)
      for (BoundKey& k : slots)
        if (k == key) k = {};
  }
  table_[size_t(action)][slot] = key;
  return true;
}

bool KeyBindings::Matches(GameAction action, uint16_t key, char32_t keyChar) const {
  if (size_t(action) >= kGameActionCount) return false;
  for (const BoundKey& k : table_[size_t(action)])
    if (KeyMatches(k, key, keyChar)) return true;
  return false;
}

// An event carries a code and a character, so it can match one action by each; the lower enum
// value wins.
std::optional<GameAction> KeyBindings::ActionOf(uint16_t key, char32_t keyChar) const {
  for (size_t i = 0; i < kGameActionCount; ++i)
    if (Matches(GameAction(i), key, keyChar)) return GameAction(i);
  return std::nullopt;
}

const char* ActionName(GameAction action) {
  return size_t(action) < kGameActionCount ? kActionNames[size_t(action)] : "";
}

std::optional<GameAction> ParseActionName(std::string_view name) {
  for (size_t i = 0; i < kGameActionCount; ++i)
    if (name == kActionNames[i]) return GameAction(i);
  return std::nullopt;
}

std::string BoundKeyText(BoundKey key) {
  if (key.Empty()) return "";
  for (const NamedKey& n : kNamedKeys)
    if (n.key == key) return std::string(n.name);
  if (key.keyChar != 0) {
    const char32_t c = Folded(key.keyChar);
    // Other characters go out as code points: U+00E9 becomes "char:233".
    if (c > U' ' && c < 127) return std::string(1, char(c));
    return "char:" + std::to_string(uint32_t(c));
  }
  return "vk:" + std::to_string(key.key);
}

std::optional<BoundKey> ParseBoundKey(std::string_view text) {
  // Empty text is a valid "no key", unlike nullopt, which means unreadable text.
  if (text.empty()) return BoundKey{};
  for (const NamedKey& n : kNamedKeys)
    if (n.name == text) return n.key;
  // A lone digit is a character, not a code: "5" is the key that types 5.
  if (text.size() == 1 && text[0] > ' ' && text[0] < 127) return BoundKey{0, Folded(char32_t(text[0]))};
  if (text.rfind("char:", 0) == 0) {
    const auto c = Number(text.substr(5), 0x10FFFF);
    // Control characters are refused; "char:90" passes and folds to 'z'.
    if (!c || *c < 32) return std::nullopt;
    return BoundKey{0, Folded(char32_t(*c))};
  }
  if (text.rfind("vk:", 0) == 0) {
    const auto k = Number(text.substr(3), 0xFFFF);
    // Code 0 would make an empty key, which is written as "" instead.
    if (!k || *k == 0) return std::nullopt;
    return BoundKey{uint16_t(*k), 0};
  }
  return std::nullopt;
}

std::string BoundKeyLabel(BoundKey key) {
  if (key.Empty()) return "";
  if (key.keyChar == U' ') return "Space";
  if (key.keyChar != 0) {
    const char32_t c = Folded(key.keyChar);
    if (c >= U'a' && c <= U'z') return std::string(1, char(c - U'a' + U'A'));
    if (c > U' ' && c < 127) return std::string(1, char(c));
    return "Char " + std::to_string(uint32_t(c));
  }
  switch (key.key) {
    case vk::Escape: return "Esc";
    case vk::Tab: return "Tab";
    case vk::Return: return "Return";
    case vk::Left: return "Left";
    case vk::Up: return "Up";
    case vk::Right: return "Right";
    case vk::Down: return "Down";
    default: break;
  }
  // Codes 112 to 135 read as F1 to F24: 112 - 111 = 1.
  if (key.key >= 112 && key.key < 136) return "F" + std::to_string(key.key - 111);
  return "Key " + std::to_string(key.key);
}

}  // namespace game
