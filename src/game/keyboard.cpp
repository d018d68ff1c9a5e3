// Keyboard controls. The handlers only set held-key flags, the shared step size and the fire
// request for the next tick; Escape alone acts at once (it stops the ship). Which key does what is
// the binding table's business (by default the keys of the post-it, letters recognised by the
// character they type, the arrows by their virtual-key code).
#include "game/uMain.h"

namespace {

using game::GameAction;

// The order the key tests run in: one event may pass several, each on its own.
constexpr GameAction kKeyOrder[] = {GameAction::Right, GameAction::Left,  GameAction::Accelerate,
                                    GameAction::Brake, GameAction::Fire, GameAction::Stop};

}  // namespace

void TfMain::FormKeyDown(TFmxObject*, uint16_t& key, char32_t& keyChar, TShiftState shift) {
  // A key binding waiting for its key takes it.
  if (settingsScreen && settingsScreen->TakeKey(key, keyChar)) return;
  if (keyBindings.Matches(GameAction::Pause, key, keyChar)) {
    // A held key repeats: the pause key toggles once per press.
    const bool repeat = pauseKeyHeld_;
    pauseKeyHeld_ = true;
    if (paused_) {
      if (!repeat) Resume();
      return;
    }
    if (!repeat && Pause()) return;
  }
  if (paused_) return;  // the game's keys wait for the resume
  if (dialogKey(key, keyChar, shift)) {
    // The key pressed a key's button: the binding waits for the next key, not this one's repeat.
    if (settingsShown() && settingsScreen->Capturing() != game::KeyAction::Count)
      settingsScreen->HoldBackUntilReleased(key);
    return;
  }
  for (GameAction a : kKeyOrder)
    if (keyBindings.Matches(a, key, keyChar)) actionDown(a);
}

void TfMain::FormKeyUp(TFmxObject*, uint16_t& key, char32_t& keyChar, TShiftState) {
  if (settingsScreen) settingsScreen->KeyReleased(key);
  if (keyBindings.Matches(GameAction::Pause, key, keyChar)) pauseKeyHeld_ = false;
  releaseOrDefer([this, key, keyChar] {
    // Any release resets the step: a key still held does nothing until its next press event.
    vitesseTouche = 0;
    for (GameAction a : kKeyOrder)
      if (keyBindings.Matches(a, key, keyChar)) actionUp(a);
  });
}

void TfMain::actionDown(GameAction action) {
  switch (action) {
    case GameAction::Right: appuiDroite(); break;
    case GameAction::Left: appuiGauche(); break;
    case GameAction::Accelerate: appuiAvancer(); break;
    case GameAction::Brake: appuiReculer(); break;
    case GameAction::Fire: toucheTir = true; break;
    case GameAction::Stop: vitesse = 0; break;
    case GameAction::Pause:
    case GameAction::Count: break;
  }
}

void TfMain::actionUp(GameAction action) {
  switch (action) {
    case GameAction::Right: toucheDroite = false; break;
    case GameAction::Left: toucheGauche = false; break;
    case GameAction::Accelerate: toucheAvancer = false; break;
    case GameAction::Brake: toucheReculer = false; break;
    case GameAction::Fire:
      toucheTir = false;
      tirPossible = true;
      break;
    case GameAction::Stop:
    case GameAction::Pause:
    case GameAction::Count: break;
  }
}

// A press of one key of a pair clears the other, so at most one of each pair is held.
void TfMain::appuiDroite() {
  toucheGauche = false;
  accelererTouche(1);
  toucheDroite = true;
}

void TfMain::appuiGauche() {
  toucheDroite = false;
  accelererTouche(1);
  toucheGauche = true;
}

void TfMain::appuiAvancer() {
  toucheReculer = false;
  accelererTouche(0.1f);
  toucheAvancer = true;
}

void TfMain::appuiReculer() {
  toucheAvancer = false;
  accelererTouche(0.1f);
  toucheReculer = true;
}

void TfMain::accelererTouche(float x) {
  // Every press event (repeats included) raises the step until it first reaches 1 or more.
  if (vitesseTouche < 1) vitesseTouche = float(double(vitesseTouche) + double(x) * 0.01);
}
