/*
 * Turns settings into JSON and back while carrying along the entries it does not know. Reader
 * removes each known name from a working copy of the object as it reads it, so what remains at the
 * end is exactly the unknown part, kept in Settings::unknown. SettingsToJson writes the known
 * fields first and then merges that remainder in.
 */
#include "game/settings/settings_json.h"

#include <cmath>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Reads the fields one by one, noting every value that could not be taken as it stood.
class Reader {
 public:
  Reader(Json& rest, std::string* notes) : rest_(rest), notes_(notes) {}

  void Int(const char* name, int& field, int min, int max) {
    const Json* v = Take(name);
    if (!v) return;
    if (!v->is_number() || std::isnan(v->get<double>())) return Note(name, "is not a number: default kept");
    const double d = v->get<double>();
    // The clamping is done in double because casting a value such as 1e300 straight to int is
    // undefined. For a range of 0 to 100, 130 becomes 100; 80.4 becomes 80 and is noted as well,
    // since the comparison is with the unrounded number.
    const double clamped = std::fmin(std::fmax(std::round(d), double(min)), double(max));
    if (clamped != d) Note(name, "was out of range: clamped");
    field = int(clamped);
  }

  void Float(const char* name, float& field, float min, float max) {
    const Json* v = Take(name);
    if (!v) return;
    if (!v->is_number() || std::isnan(v->get<double>())) return Note(name, "is not a number: default kept");
    const double d = v->get<double>();
    const double clamped = std::fmin(std::fmax(d, double(min)), double(max));
    if (clamped != d) Note(name, "was out of range: clamped");
    field = float(clamped);
  }

  void Bool(const char* name, bool& field) {
    const Json* v = Take(name);
    if (!v) return;
    if (!v->is_boolean()) return Note(name, "is not true or false: default kept");
    field = v->get<bool>();
  }

  void Keys(KeyNames& keys) {
    const Json* v = Take("keys");
    if (!v) return;
    if (!v->is_object()) return Note("keys", "is not an object: default keys kept");
    // Works on a copy so that names can be erased as they are matched; what is left are the names
    // that match no action.
    Json rest = *v;
    for (size_t i = 0; i < kKeyActionCount; ++i) {
      const std::string name(KeyActionName(KeyAction(i)));
      auto it = rest.find(name);
      if (it == rest.end()) continue;
      const std::string key = it->is_string() ? NormalisedKeyName(it->get<std::string>()) : std::string();
      if (key.empty()) Note(("keys." + name).c_str(), "is not a key name: default kept");
      else keys[i] = key;
      rest.erase(it);
    }
    // Take has already removed "keys" from rest_, so the entry put back holds only the unmatched
    // names.
    if (!rest.empty()) rest_["keys"] = std::move(rest);  // actions of a later version, kept
  }

 private:
  // The value of a known key, removed from what is left over; null when absent.
  const Json* Take(const char* name) {
    // The value is moved into taken_ before the erase destroys its place. The pointer returned is
    // good until the next Take, which overwrites taken_.
    auto it = rest_.find(name);
    if (it == rest_.end()) return nullptr;
    taken_ = std::move(*it);
    rest_.erase(it);
    return &taken_;
  }

  void Note(const char* name, const char* what) {
    if (notes_) *notes_ += std::string(name) + " " + what + "\n";
  }

  Json& rest_;
  std::string* notes_;
  Json taken_;
};

}  // namespace

Settings SettingsFromJson(const Json& json, std::string* notes) {
  Settings s;
  Json rest = json.is_object() ? json : Json::object();
  Reader r(rest, notes);
  r.Int("effectsVolume", s.effectsVolume, Settings::kVolumeMin, Settings::kVolumeMax);
  r.Int("musicVolume", s.musicVolume, Settings::kVolumeMin, Settings::kVolumeMax);
  r.Bool("mute", s.mute);
  r.Int("joystickSensitivity", s.joystickSensitivity, Settings::kSensitivityMin, Settings::kSensitivityMax);
  r.Bool("invertPitch", s.invertPitch);
  r.Int("padDeadZone", s.padDeadZone, Settings::kDeadZoneMin, Settings::kDeadZoneMax);
  r.Bool("fullscreen", s.fullscreen);
  r.Float("renderScale", s.renderScale, Settings::kRenderScaleMin, Settings::kRenderScaleMax);
  r.Bool("pauseOnFocusLoss", s.pauseOnFocusLoss);
  r.Bool("showFrameRate", s.showFrameRate);
  r.Keys(s.keys);
  // Must come after the last read: until then rest still holds known fields.
  s.unknown = std::move(rest);
  return s;
}

Json SettingsToJson(const Settings& s) {
  Json keys = Json::object();
  for (size_t i = 0; i < kKeyActionCount; ++i) keys[std::string(KeyActionName(KeyAction(i)))] = s.keys[i];
  Json out = {{"effectsVolume", s.effectsVolume},
              {"musicVolume", s.musicVolume},
              {"mute", s.mute},
              {"joystickSensitivity", s.joystickSensitivity},
              {"invertPitch", s.invertPitch},
              {"padDeadZone", s.padDeadZone},
              {"fullscreen", s.fullscreen},
              {"renderScale", std::round(double(s.renderScale) * 1000) / 1000},  // 0.3, not 0.30000001
              {"pauseOnFocusLoss", s.pauseOnFocusLoss},
              {"showFrameRate", s.showFrameRate},
              {"keys", keys}};
  for (auto it = s.unknown.begin(); it != s.unknown.end(); ++it) {
    // "keys" is merged name by name, since assigning it whole would drop the bindings just
    // written. For other names, a known field wins over an unknown one.
    if (it.key() == "keys" && it->is_object()) {
      for (auto k = it->begin(); k != it->end(); ++k) out["keys"][k.key()] = *k;
    } else if (!out.contains(it.key())) {
      out[it.key()] = *it;
    }
  }
  return out;
}

}  // namespace game
