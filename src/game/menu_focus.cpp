// The keyboard (and the pad's d-pad) in the menu and the dialogs: a focus that moves over the
// buttons of what is on top and shows as their hover glow; Return or Space presses it, Escape goes
// back. On the settings screen Left and Right change the focused setting. In a game, only the
// end-of-game "Ok" is a dialog button, pressed by Return.
#include <algorithm>
#include "game/uMain.h"

namespace {

TGlowEffect* GlowOf(TControl* control) {
  if (!control) return nullptr;
  for (TFmxObject* o : control->Children())
    if (auto* glow = dynamic_cast<TGlowEffect*>(o)) return glow;
  return nullptr;
}

// A button's own glow; for a row of buttons (a stepper's - and +), each button's.
std::vector<TGlowEffect*> GlowsOf(TControl* control) {
  if (!control) return {};
  if (TGlowEffect* own = GlowOf(control)) return {own};
  std::vector<TGlowEffect*> glows;
  for (TFmxObject* o : control->Children())
    if (TGlowEffect* glow = GlowOf(dynamic_cast<TControl*>(o))) glows.push_back(glow);
  return glows;
}

bool Contains(const std::vector<TControl*>& list, const TControl* control) {
  return std::find(list.begin(), list.end(), control) != list.end();
}

}  // namespace

std::vector<TControl*> TfMain::focusables() const {
  if (layMenu->Visible()) {
    if (layHowtoplay->Visible()) return {btnOkCredits};
    if (settingsShown()) return settingsScreen->Focusables();
    return {btnPlay, btnHowToPlay, btnQuitter, btnSettings};
  }
  if (recMessage->Visible()) return {Rectangle1};
  return {};
}

TControl* TfMain::defaultButton() const {
  const std::vector<TControl*> list = focusables();
  return list.empty() ? nullptr : list.front();
}

void TfMain::setFocus(TControl* control) {
  if (control == focused_) return;
  // The focused button's glow shows whatever the pointer does; the others' only under it.
  for (TGlowEffect* old : GlowsOf(focused_)) old->TriggerOnMouseOver = true;
  // A key waits for the button that has the focus: moving away gives up waiting.
  if (settingsShown() && settingsScreen->Capturing() != game::KeyAction::Count) settingsScreen->StopCapture();
  focused_ = control;
  for (TGlowEffect* glow : GlowsOf(focused_)) glow->TriggerOnMouseOver = false;
}

bool TfMain::settingsShown() const { return settingsScreen && settingsScreen->Shown(); }

void TfMain::dropUnreachableFocus() {
  if (focused_ && !Contains(focusables(), focused_)) setFocus(nullptr);
}

void TfMain::moveFocus(int delta) {
  const std::vector<TControl*> list = focusables();
  if (list.empty()) return;
  const auto it = std::find(list.begin(), list.end(), focused_);
  if (it == list.end()) {
    // The first key lands on the menu's own buttons (Play forwards, Quit backwards); the gear in
    // the corner comes after Quit.
    const bool gearLast = list.back() == btnSettings && list.size() > 1;
    setFocus(delta > 0 ? list.front() : list[list.size() - (gearLast ? 2 : 1)]);
    return;
  }
  const int n = int(list.size());
  const int i = int(it - list.begin());
  setFocus(list[size_t(((i + delta) % n + n) % n)]);
}

void TfMain::pressFocused() {
  const std::vector<TControl*> list = focusables();
  TControl* target = std::find(list.begin(), list.end(), focused_) != list.end() ? focused_ : defaultButton();
  if (!target) return;
  const bool keep = target == focused_;
  const bool inSettings = settingsShown();
  target->Click();
  // What the press opened or closed has buttons of its own: the focus follows to the first of them
  // when it was shown (back to the gear from the settings screen), and leaves a button that is no
  // longer on top.
  const std::vector<TControl*> now = focusables();
  if (!Contains(now, focused_)) {
    if (keep && inSettings && !settingsShown()) setFocus(btnSettings);
    else setFocus(keep && layMenu->Visible() && !now.empty() ? now.front() : nullptr);
  }
}

bool TfMain::adjustFocused(int sign) {
  if (!settingsShown()) return false;
  return settingsScreen->Adjust(focused_, sign);
}

bool TfMain::goBack() {
  if (layMenu->Visible() && layHowtoplay->Visible()) {
    const bool hadFocus = focused_ == btnOkCredits;
    btnOkCreditsClick(btnOkCredits);
    setFocus(hadFocus ? btnHowToPlay : nullptr);
    return true;
  }
  if (layMenu->Visible() && settingsShown()) {
    // Leaving saves, as the round Ok does (a file that cannot be written keeps the screen open
    // once, to say why).
    const bool hadFocus = Contains(settingsScreen->Focusables(), focused_);
    settingsScreen->Close();
    if (!settingsShown()) setFocus(hadFocus ? btnSettings : nullptr);
    return true;
  }
  return false;
}

bool TfMain::dialogKey(uint16_t key, char32_t keyChar, TShiftState shift) {
  if (!layMenu->Visible()) {
    // In a game every key flies the ship, except Return on the end-of-game message.
    if (key == vk::Return && recMessage->Visible()) {
      pressFocused();
      return true;
    }
    return false;
  }
  switch (key) {
    case vk::Tab: moveFocus(shift.Shift ? -1 : 1); return true;
    case vk::Right:
      if (!adjustFocused(1)) moveFocus(1);
      return true;
    case vk::Left:
      if (!adjustFocused(-1)) moveFocus(-1);
      return true;
    case vk::Down: moveFocus(1); return true;
    case vk::Up: moveFocus(-1); return true;
    case vk::Return: pressFocused(); return true;
    case vk::Escape: return goBack();
    default: break;
  }
  if (keyChar == U' ') {
    pressFocused();
    return true;
  }
  return false;
}
