// The keyboard (and the pad's d-pad) in the menu and the dialogs: a focus that moves over the
// buttons of what is on top and shows as their hover glow; Return or Space presses it, Escape goes
// back. In a game, only the end-of-game "Ok" is a dialog button, pressed by Return.
#include <algorithm>
#include "game/uMain.h"

namespace {

TGlowEffect* GlowOf(TControl* control) {
  if (!control) return nullptr;
  for (TFmxObject* o : control->Children())
    if (auto* glow = dynamic_cast<TGlowEffect*>(o)) return glow;
  return nullptr;
}

}  // namespace

std::vector<TControl*> TfMain::focusables() const {
  if (layMenu->Visible()) {
    if (layHowtoplay->Visible()) return {btnOkCredits};
    return {btnPlay, btnHowToPlay, btnQuitter};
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
  if (TGlowEffect* old = GlowOf(focused_)) old->TriggerOnMouseOver = true;
  focused_ = control;
  if (TGlowEffect* glow = GlowOf(focused_)) glow->TriggerOnMouseOver = false;
}

void TfMain::moveFocus(int delta) {
  const std::vector<TControl*> list = focusables();
  if (list.empty()) return;
  const auto it = std::find(list.begin(), list.end(), focused_);
  if (it == list.end()) {
    setFocus(delta > 0 ? list.front() : list.back());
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
  target->Click();
  // What the press opened or closed has buttons of its own: the focus follows to the first of them
  // when it was shown, and leaves a button that is no longer on top.
  const std::vector<TControl*> now = focusables();
  if (std::find(now.begin(), now.end(), focused_) == now.end())
    setFocus(keep && layMenu->Visible() && !now.empty() ? now.front() : nullptr);
}

bool TfMain::goBack() {
  if (layMenu->Visible() && layHowtoplay->Visible()) {
    const bool hadFocus = focused_ == btnOkCredits;
    btnOkCreditsClick(btnOkCredits);
    setFocus(hadFocus ? btnHowToPlay : nullptr);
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
    case vk::Down:
    case vk::Right: moveFocus(1); return true;
    case vk::Up:
    case vk::Left: moveFocus(-1); return true;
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
