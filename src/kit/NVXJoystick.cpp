#include "kit/NVXJoystick.h"

#include <cmath>
#include <numbers>
#include <vector>


#include "framework/animation.h"
#include "framework/viewport3d.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/uNVXUtils3D.h"

namespace {

constexpr TAlphaColor kLightGrey = 0xFFB6B6B6;
constexpr TAlphaColor kMidGrey = 0xFF888888;
constexpr float kKnobMargin = 10;  // the knob stays this far in from every side of the disc

TGradient linearGradient(TAlphaColor first, TAlphaColor second) {
  TGradient g;
  g.Style = TGradientStyle::Linear;
  g.Points = {{first, 0}, {second, 1}};
  return g;
}

// A disc of the joystick: rebuilt by the constructor (never stored), not selectable in a designer,
// filled with a linear gradient.
TCircle* makeDisc(TFmxObject* parent, TAlphaColor first, TAlphaColor second) {
  auto* c = new TCircle(nullptr);
  c->SetParent(parent);
  c->Stored = false;
  c->Locked = true;
  c->Fill.Kind = TBrushKind::Gradient;
  c->Fill.Gradient = linearGradient(first, second);
  return c;
}

// (x, y, z) as a row vector times the rotation about the unit Y axis by `angle` radians.
TPoint3D turnAboutY(TPoint3D p, float angle) {
  const double c = std::cos(double(angle)), s = std::sin(double(angle));
  return {float(p.X * c + p.Z * s), p.Y, float(-p.X * s + p.Z * c)};
}

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

}  // namespace

TNVXJoystick::TNVXJoystick(TFmxObject* owner) : TLayout(owner) {
  HitTest = true;
  fCircle = makeDisc(this, kLightGrey, kMidGrey);
  fCircle->HitTest = false;  // every mouse event goes to the joystick itself
  fCircle2 = makeDisc(fCircle, kMidGrey, kLightGrey);
  fCircle->Stroke.Thickness = 2;
  placeKnob();
  fCircle2->HitTest = false;
  fCircle2->Opacity = 0.7f;
  fShowIntegrateJoystick = true;
  fSensitivity = 90;
  fCircle->SetAlign(TAlignLayout::Client);
  fPoint = {1, 0, 1};
  fAcceleration = 0;
  fMouseCapture = false;
  fJoystickType = TNVXJoystickType::jtDeplacement;
}

TNVXJoystick::~TNVXJoystick() {
  DeleteChildren();
  fCircle = fCircle2 = nullptr;
}

void TNVXJoystick::placeKnob() {
  const float w = fCircle->Width() - 2 * kKnobMargin, h = fCircle->Height() - 2 * kKnobMargin;
  fCircle2->SetSize(w, h);
  fCircle2->Position = {(fCircle->Width() - fCircle2->Width()) * 0.5f,
                        (fCircle->Height() - fCircle2->Height()) * 0.5f};
}

void TNVXJoystick::Resize() {
  TLayout::Resize();
  if (!fCircle || !fCircle2) return;
  // Lay the client-aligned disc out to the new size before sizing the knob from it.
  Realign();
  placeKnob();
}

void TNVXJoystick::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
  TLayout::MouseDown(button, shift, x, y);
  if (shift.Left) {
    FPosDepartCurseur = {x, y};
    finishGlide();
  }
  Offset = {x, y};
}

void TNVXJoystick::finishGlide() {
  // A drag that starts while the knob is still gliding back would be fought by the glide for the
  // rest of its 0.2 s: end it at the centre now. Stopping frees each glide, so walk a copy.
  const std::vector<TFmxObject*> children = fCircle2->Children();
  for (TFmxObject* c : children)
    if (auto* a = dynamic_cast<TAnimation*>(c); a && a->Running()) a->Stop();
}

void TNVXJoystick::MouseMove(TShiftState shift, float x, float y) {
  TLayout::MouseMove(shift, x, y);
  if (!shift.Left || !fViewport3D || !fPlayerPosition) return;
  if (fJoystickType == TNVXJoystickType::jtOrientation ||
      fJoystickType == TNVXJoystickType::jtOrientationDeplacement)
    SetangleDeVue({x, y});
  // The knob's top-left corner follows the drag vector from the disc's top-left corner.
  fCircle2->Position = {x - Offset.X, y - Offset.Y};
  traiterAnimations(fViewport3D);
}

void TNVXJoystick::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
  TLayout::MouseUp(button, shift, x, y);
  initialiserJoystick();
}

void TNVXJoystick::DoMouseLeave() {
  TLayout::DoMouseLeave();
  initialiserJoystick();
}

void TNVXJoystick::SetangleDeVue(TPointF value) {
  if (!fPlayerPosition || !fViewport3D) return;
  const double w = Width(), h = Height();
  // A control shrunk to nothing while the button is held has no scale: the drag turns nothing, but
  // the start follows the cursor so that the view does not jump once the control has a size again.
  if (w > 0 && h > 0) {
    const double kx = fSensitivity / w, ky = fSensitivity / h;
    TPoint3D& heading = fPlayerPosition->RotationAngle;
    heading.Y = float(heading.Y + value.X * kx - FPosDepartCurseur.X * kx);
    TPoint3D& pitch = fPlayerPosition->getDummyOrientation()->RotationAngle;
    if (fInvertPitch) pitch.X = float(pitch.X - FPosDepartCurseur.Y * ky + value.Y * ky);
    else pitch.X = float(pitch.X + FPosDepartCurseur.Y * ky - value.Y * ky);
  }
  FPosDepartCurseur = value;
}

TPoint3D TNVXJoystick::direction() const {
  if (fJoystickType == TNVXJoystickType::jtOrientation) return {0, 0, 0};
  if (!fPlayerPosition) return fPoint;
  return fPlayerPosition->ToDirectionNode().Normalize() * fPoint;
}

TPoint3D TNVXJoystick::directionSidewayRight() const { return turnAboutY(direction(), -kQuarterTurn); }

TPoint3D TNVXJoystick::directionSidewayLeft() const { return turnAboutY(direction(), kQuarterTurn); }

void TNVXJoystick::SetShowIntegrateJoystick(bool v) {
  fShowIntegrateJoystick = v;
  fCircle->SetVisible(v);
  fCircle2->SetVisible(v);
}

void TNVXJoystick::SetMouseCapture(bool v) {
  // Only a change is passed on, so a capture switched on directly stays on.
  if (v == fMouseCapture) return;
  fMouseCapture = v;
  AutoCapture = v;
}

void TNVXJoystick::initialiserJoystick() {
  TAnimator::AnimateFloat(fCircle2, "Position.X", (fCircle->Width() - fCircle2->Width()) / 2, 0.2f,
                          TAnimationType::In, TInterpolationType::Linear);
  TAnimator::AnimateFloat(fCircle2, "Position.Y", (fCircle->Height() - fCircle2->Height()) / 2, 0.2f,
                          TAnimationType::In, TInterpolationType::Linear);
  if (fJoystickType == TNVXJoystickType::jtDeplacement ||
      fJoystickType == TNVXJoystickType::jtOrientationDeplacement)
    fAcceleration = 0;
}

float TNVXJoystick::OrientationKeyManagement(bool rightKey, bool leftKey, bool upKey, bool downKey,
                                             bool goUp, bool goDown, bool sideWayRight, bool sideWayLeft,
                                             float sensibility, float speed, float maxspeed) {
  if (!fPlayerPosition) return speed;
  // Sums are taken in double and rounded once when stored.
  const double s = sensibility;
  float& heading = fPlayerPosition->RotationAngle.Y;
  float& pitch = fPlayerPosition->getDummyOrientation()->RotationAngle.X;
  if (rightKey) heading = float(heading + s);
  if (leftKey) heading = float(heading - s);
  if (goUp) pitch = float(pitch + s);
  if (goDown) pitch = float(pitch - s);
  if (upKey || sideWayRight || sideWayLeft) speed = speed > -maxspeed ? float(speed - s) : -maxspeed;
  if (downKey) speed = maxspeed > speed ? float(speed + s) : maxspeed;
  return speed;
}
