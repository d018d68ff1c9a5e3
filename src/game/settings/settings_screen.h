#pragma once
// The settings screen: a panel in the menu's look (the blue rounded panel with its white border,
// the blue buttons) with a row per setting, key capture for the bindings, "Reset to defaults" and
// the round Ok button that closes it. Every change goes to PlayerSettings at once, so it applies
// live; closing the screen saves the file.
#include <array>
#include <functional>
#include <string>
#include <vector>
#include "framework/control.h"
#include "game/settings/player_settings.h"

namespace game {

class SettingsScreen {
 public:
  // Builds the panel (hidden) under `parent`; every object is owned by `owner` and named, so the
  // script driver can click them: btnSettingsClose, btnSettingsReset, btnEffectsVolumeUp/Down,
  // btnMuteToggle, btnKeyFire…
  SettingsScreen(TFmxObject* owner, TControl* parent, PlayerSettings& settings);
  ~SettingsScreen();
  SettingsScreen(const SettingsScreen&) = delete;
  SettingsScreen& operator=(const SettingsScreen&) = delete;

  void Show();
  // Ends a key capture, hides the panel and saves the settings.
  void Close();
  bool Shown() const;

  // While a binding waits for its key, the next key pressed is bound (the form hands it here first);
  // true when the key was taken.
  bool TakeKey(uint16_t key, char32_t keyChar);
  // The action whose key is being captured, or Count.
  KeyAction Capturing() const { return capturing_; }
  // Gives up waiting for a key (the pad's B, or its focus leaving the key's button).
  void StopCapture();
  // A capture started from the keyboard does not take the key that started it until that key is
  // released: a held key repeats, and its repeat would bind it.
  void HoldBackUntilReleased(uint16_t key) { heldBack_ = key; }
  void KeyReleased(uint16_t key) {
    if (key == heldBack_) heldBack_ = 0;
  }

  // The keyboard and the pad: what the focus moves over, in order (a stepper's row stands for its
  // two buttons), the key buttons, "Reset to defaults" and the Ok.
  std::vector<TControl*> Focusables() const;
  // Left (-1) or Right (+1) on a focused control: a stepper steps, a toggle turns over. False when
  // the control takes neither.
  bool Adjust(TControl* control, int sign);

  // Called with a line for the player when saving failed.
  std::function<void(const std::string&)> OnError;
  // Called once the panel was shown or hidden.
  std::function<void()> OnShownChanged;

  TControl* Panel() const { return panel_; }

 private:
  struct Row {
    TLabel* value = nullptr;                                // steppers
    TRectangle* button = nullptr;                           // toggles and keys: the caption shows the value
    std::function<std::string(const Settings&)> text;
    TControl* focus = nullptr;                              // what the keyboard's focus lands on
    std::function<void(int sign)> adjust;                   // Left / Right on it
  };
  TLayout* AddRow(TControl* column, const std::string& id, const std::string& caption);
  void AddStepper(TControl* column, const std::string& id, const std::string& caption, int step, int min, int max,
                  std::function<int(const Settings&)> get, std::function<void(Settings&, int)> set,
                  std::function<std::string(int)> show);
  void AddToggle(TControl* column, const std::string& id, const std::string& caption, bool Settings::*field);
  void AddKey(TControl* column, KeyAction action);
  void Change(const std::function<void(Settings&)>& edit);
  void Refresh(const Settings& s);
  void SetStatus(const std::string& text);

  TFmxObject* owner_;
  PlayerSettings& settings_;
  TLayout* panel_ = nullptr;
  TLabel* status_ = nullptr;
  std::vector<Row> rows_;
  std::array<TRectangle*, kKeyActionCount> keyButtons_{};
  TControl *reset_ = nullptr, *close_ = nullptr;
  KeyAction capturing_ = KeyAction::Count;
  uint16_t heldBack_ = 0;  // the key that started the capture, until it is released
  int listener_ = 0;
};

// A key's caption on the screen: "Z", "Space", "Escape", "Up"…
std::string KeyCaption(const std::string& keyName);

}  // namespace game
