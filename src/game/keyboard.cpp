// Keyboard controls. The handlers only set held-key flags, the shared step size and the fire
// request for the next tick; Escape alone acts at once (it stops the ship).
#include "game/uMain.h"

namespace {

// The letters are recognised by the character the key types (so Z Q S D work on any layout that
// types them), the arrows by their virtual-key code.
bool isRight(uint16_t key, char32_t c) { return c == U'D' || c == U'd' || key == vk::Right; }
bool isLeft(uint16_t key, char32_t c) { return c == U'Q' || c == U'q' || key == vk::Left; }
bool isForward(uint16_t key, char32_t c) { return c == U'Z' || c == U'z' || key == vk::Up; }
bool isBackward(uint16_t key, char32_t c) { return c == U'S' || c == U's' || key == vk::Down; }

}  // namespace

void TfMain::FormKeyDown(TFmxObject*, uint16_t& key, char32_t& keyChar, TShiftState) {
  // Each test on its own: one event may pass several.
  if (isRight(key, keyChar)) appuiDroite();
  if (isLeft(key, keyChar)) appuiGauche();
  if (isForward(key, keyChar)) appuiAvancer();
  if (isBackward(key, keyChar)) appuiReculer();
  if (keyChar == U' ') toucheTir = true;
  if (key == vk::Escape) vitesse = 0;
}

void TfMain::FormKeyUp(TFmxObject*, uint16_t& key, char32_t& keyChar, TShiftState) {
  // Any release resets the step: a key still held does nothing until its next press event.
  vitesseTouche = 0;
  if (isRight(key, keyChar)) toucheDroite = false;
  if (isLeft(key, keyChar)) toucheGauche = false;
  if (isForward(key, keyChar)) toucheAvancer = false;
  if (isBackward(key, keyChar)) toucheReculer = false;
  if (keyChar == U' ') {
    toucheTir = false;
    tirPossible = true;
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
