/*
 * Samples the main form into a plain SoundView and decides which controls answer with a sound,
 * changing nothing in either case.
 */
#include "game/sound_view.h"

#include <cmath>
#include <glm/glm.hpp>
#include "game/uMain.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXPlayerPosition.h"

namespace game {

namespace {

constexpr float kVitesseMax = 0.15f;  // the ship's speed limit (flight.cpp)

// A zero vector stays zero; dividing by its length would give NaN.
TPoint3D Unit(glm::vec3 v) {
  const float l = glm::length(v);
  return l > 0 ? TPoint3D::FromGlm(v / l) : TPoint3D{};
}

}  // namespace

SoundView ReadSoundView(const TForm& form) {
  SoundView v;
  const auto* f = dynamic_cast<const TfMain*>(&form);
  if (!f || !f->laySpace || !f->NVXPlayerPosition || !f->NVXPlayerPosition->getCamera()) return v;
  v.inSpace = f->laySpace->Visible();
  v.paused = f->Paused();
  // The camera in the world node's frame: looking along its +Z with -Y up.
  const glm::mat4 m = glm::inverse(f->hSol->AbsoluteMatrix()) * f->NVXPlayerPosition->getCamera()->AbsoluteMatrix();
  v.position = TPoint3D::FromGlm(glm::vec3(m * glm::vec4(0, 0, 0, 1)));
  v.forward = Unit(glm::mat3(m) * glm::vec3(0, 0, 1));
  v.up = Unit(glm::mat3(m) * glm::vec3(0, -1, 0));
  // Flying backwards counts like forwards: -0.075 gives 0.5, and anything past the limit is held
  // at 1.
  v.speed = std::fmin(std::fabs(f->vitesse) / kVitesseMax, 1.f);
  const TAlphaColor c = f->Label2->TextSettings.FontColor;
  // Bits 8 to 15 hold green: 0xFFFF0000 has 0 there and counts as red, 0xFFFFFFFF has 255 and does
  // not.
  v.warningRed = f->FontColorAnimation->Running() && ((c >> 8) & 0xFF) < 0x80;
  return v;
}

bool SoundsAsClickable(const TControl* c) {
  if (!c || !c->OnClick) return false;
  for (const TFmxObject* o = c; o; o = o->Parent())
    if (const auto* control = dynamic_cast<const TControl*>(o); control && !control->IsShown()) return false;
  return true;
}

}  // namespace game
