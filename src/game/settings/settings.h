#pragma once
// The player's settings: what the settings screen edits and settings.json keeps. Plain data with
// their defaults and ranges; reading and writing JSON is in settings_json.h, the file in
// settings_store.h.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include "game/key_bindings.h"

namespace game {

// The actions a key can be bound to (the game's own, from its binding table), in the order the
// settings screen lists them.
using KeyAction = GameAction;
inline constexpr size_t kKeyActionCount = kGameActionCount;

// The action's name in settings.json ("accelerate") and its caption on the settings screen.
std::string_view KeyActionName(KeyAction action);
std::string_view KeyActionCaption(KeyAction action);

// A bound key as the script language names it: one printable character, a word (space, escape,
// left…) or vk:CODE[:CHAR]. A letter is always kept in lower case: letters are recognised by the
// character they type, whatever the case.
using KeyNames = std::array<std::string, kKeyActionCount>;

struct Settings {
  // Ranges, which loading clamps to.
  static constexpr int kVolumeMin = 0, kVolumeMax = 100;
  static constexpr int kSensitivityMin = 10, kSensitivityMax = 360;
  static constexpr int kDeadZoneMin = 0, kDeadZoneMax = 90;
  static constexpr float kRenderScaleMin = 0.25f, kRenderScaleMax = 1.f;

  int effectsVolume = 80;       // percent (the sound's own defaults)
  int musicVolume = 50;         // percent
  bool mute = false;
  int joystickSensitivity = 90;  // degrees of turn for a drag across the on-screen joystick
  bool invertPitch = false;      // mouse and pad alike
  int padDeadZone = 15;          // percent of the stick's travel, radial
  bool fullscreen = false;
  float renderScale = 1.f;       // of the window's size, for the 3D view
  bool pauseOnFocusLoss = true;
  bool showFrameRate = false;
  KeyNames keys = DefaultKeys();

  // Keys settings.json had that this version does not know: written back as they were.
  nlohmann::ordered_json unknown = nlohmann::ordered_json::object();

  // The game's own keys: Z, S, Q, D, Space, Escape, P.
  static KeyNames DefaultKeys();
  // Everything back to the defaults; unknown keys are kept.
  void ResetToDefaults();
  // Every value brought within its range.
  void Clamp();

  bool operator==(const Settings&) const = default;
};

// A key name as bindings keep it (a letter in lower case), or empty when the name is not a key.
std::string NormalisedKeyName(std::string_view name);

}  // namespace game
