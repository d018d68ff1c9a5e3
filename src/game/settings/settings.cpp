/*
 * Gives the settings their default keys, their ranges and one spelling for each key name. Clamp
 * relies on NormalisedKeyName, which parses a name and writes it back, so that bindings can be
 * compared as plain strings.
 */
#include "game/settings/settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include "game/script/script_syntax.h"

namespace game {

std::string_view KeyActionName(KeyAction action) { return ActionName(std::min(action, KeyAction(kKeyActionCount - 1))); }

std::string_view KeyActionCaption(KeyAction action) {
  static constexpr std::string_view kCaptions[] = {"Accelerate", "Brake", "Left", "Right", "Fire", "Stop", "Pause"};
  return kCaptions[std::min(size_t(action), kKeyActionCount - 1)];
}

KeyNames Settings::DefaultKeys() { return {"z", "s", "q", "d", "space", "escape", "p"}; }

void Settings::ResetToDefaults() {
  nlohmann::ordered_json keep = std::move(unknown);
  *this = Settings{};
  unknown = std::move(keep);
}

void Settings::Clamp() {
  effectsVolume = std::clamp(effectsVolume, kVolumeMin, kVolumeMax);
  musicVolume = std::clamp(musicVolume, kVolumeMin, kVolumeMax);
  joystickSensitivity = std::clamp(joystickSensitivity, kSensitivityMin, kSensitivityMax);
  padDeadZone = std::clamp(padDeadZone, kDeadZoneMin, kDeadZoneMax);
  // Comparisons with NaN are false, so std::clamp would let it through.
  if (std::isnan(renderScale)) renderScale = 1.f;
  renderScale = std::clamp(renderScale, kRenderScaleMin, kRenderScaleMax);
  const KeyNames defaults = DefaultKeys();
  for (size_t i = 0; i < kKeyActionCount; ++i) {
    keys[i] = NormalisedKeyName(keys[i]);
    // An unusable name falls back to the default of its own action, even if another action already
    // holds that key.
    if (keys[i].empty()) keys[i] = defaults[i];
  }
}

std::string NormalisedKeyName(std::string_view name) {
  const std::optional<script::KeyEvent> key = script::ParseKey(name);
  if (!key) return {};
  script::KeyEvent k = *key;
  // "Z" and "z" both end as "z". The test against 128 comes first because isupper is undefined for
  // values outside unsigned char.
  if (k.keyChar < 128 && std::isupper(int(k.keyChar))) {
    k.keyChar = char32_t(std::tolower(int(k.keyChar)));
  }
  return script::KeyName(k);
}

}  // namespace game
