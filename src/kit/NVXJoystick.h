#pragma once
// TNVXJoystick: an on-screen joystick that steers a TNVXPlayerPosition rig.
//
// Drawn as a grey disc (fCircle, filling the control) with a smaller knob (fCircle2, 10 units in
// from every side). A left-button drag turns the rig's heading and pitch by the distance dragged,
// scaled by Sensitivity over the control's size, and the knob follows the drag; on release, or when
// the cursor leaves, the knob glides back to the centre in 0.2 s on the animation timer. It also
// turns the rig's view into movement vectors (direction and its sideways turns) and offers one
// frame of key-driven steering (OrientationKeyManagement).
//
// The rig and the viewport are plain references, never owned nor observed: their owner keeps them
// alive while the joystick may use them, or clears them first.
#include "framework/control.h"
#include "framework/types.h"

class TNVXPlayerPosition;
class TViewport3D;

// What a drag does and whether `direction` is produced.
enum class TNVXJoystickType {
  jtOrientation,             // a drag turns the rig; direction is (0, 0, 0)
  jtDeplacement,             // a drag moves only the knob; direction from the rig; recentring zeroes Acceleration
  jtOrientationDeplacement,  // both: a drag turns the rig, direction from the rig, recentring zeroes Acceleration
};

class TNVXJoystick : public TLayout {
 public:
  // Builds the disc and the knob; Sensitivity 90, deplacement (1, 0, 1), jtDeplacement, shown,
  // MouseCapture false, Acceleration 0.
  explicit TNVXJoystick(TFmxObject* owner = nullptr);
  // Frees the disc and the knob (the children), then the control.
  ~TNVXJoystick() override;

  // The rig to steer (not owned).
  TNVXPlayerPosition* PlayerPosition() const { return fPlayerPosition; }
  void SetPlayerPosition(TNVXPlayerPosition* rig) { fPlayerPosition = rig; }
  // The viewport given to traiterAnimations after each drag step (not owned). A drag does nothing
  // unless both it and PlayerPosition are set.
  TViewport3D* Viewport3D() const { return fViewport3D; }
  void SetViewport3D(TViewport3D* v) { fViewport3D = v; }

  // What a drag does.
  TNVXJoystickType JoystickType() const { return fJoystickType; }
  void SetJoystickType(TNVXJoystickType t) { fJoystickType = t; }

  // The view change to cursor position `value` (control coordinates), measured from the last one:
  // heading += (value.X - start.X) * Sensitivity / Width, pitch += (start.Y - value.Y) *
  // Sensitivity / Height; the start becomes `value`. Nothing without a rig and a viewport; no turn
  // while the control has no width or no height (the start still follows the cursor).
  void SetangleDeVue(TPointF value);

  // The movement direction: (0, 0, 0) for jtOrientation; deplacement itself without a rig; else the
  // unit vector from the rig to its direction node (scene root frame) times deplacement, per axis.
  TPoint3D direction() const;
  // direction turned a quarter turn about Y: (x, y, z) -> (-z, y, x), up to rounding.
  TPoint3D directionSidewayRight() const;
  // direction turned a quarter turn about Y the other way: (x, y, z) -> (z, y, -x).
  TPoint3D directionSidewayLeft() const;

  // Per-axis factors multiplied into direction; (1, 0, 1) drops the vertical part.
  TPoint3D deplacement() const { return fPoint; }
  void Setdeplacement(TPoint3D p) { fPoint = p; }

  // Whether the disc and the knob are shown; the control reacts to the mouse either way.
  bool ShowIntegrateJoystick() const { return fShowIntegrateJoystick; }
  void SetShowIntegrateJoystick(bool v);

  // A speed value the user of the control keeps here; recentring sets it to 0 for the moving types.
  float Acceleration() const { return fAcceleration; }
  void SetAcceleration(float v) { fAcceleration = v; }
  // Degrees of turn for a drag across the whole width (heading) or height (pitch).
  int Sensitivity() const { return fSensitivity; }
  void SetSensitivity(int v) { fSensitivity = v; }
  // Whether a drag upwards looks down instead of up (false by default).
  bool InvertPitch() const { return fInvertPitch; }
  void SetInvertPitch(bool v) { fInvertPitch = v; }

  // The value last given to MouseCapture (not the control's AutoCapture, which may be set directly).
  bool MouseCapture() const { return fMouseCapture; }
  // When it differs from the stored value, stores it and gives it to AutoCapture; else nothing.
  void SetMouseCapture(bool v);

  // Starts the knob's glide back to the centre (0.2 s, returns at once); Acceleration becomes 0
  // for jtDeplacement and jtOrientationDeplacement. Heading and pitch are kept.
  void initialiserJoystick();

  // One frame of key-driven steering; returns the new speed (the caller stores it). Without a rig it
  // returns `speed` and touches nothing. Each flag applies on its own, in this order: rightKey and
  // leftKey turn the heading by +/- sensibility degrees, goUp and goDown the pitch; upKey or a
  // sideways key lowers the speed by sensibility while it is above -maxspeed, else sets -maxspeed;
  // downKey then raises it by sensibility while it is below maxspeed, else sets maxspeed. The step
  // is not clamped after it is taken.
  float OrientationKeyManagement(bool rightKey, bool leftKey, bool upKey, bool downKey, bool goUp,
                                 bool goDown, bool sideWayRight, bool sideWayLeft, float sensibility,
                                 float speed, float maxspeed);

  // The outer disc (a child of the joystick, filling it).
  TCircle* Circle() const { return fCircle; }
  // The knob (a child of the outer disc).
  TCircle* Knob() const { return fCircle2; }
  // Where the next view change is measured from (control coordinates).
  TPointF PosDepartCurseur() const { return FPosDepartCurseur; }

  // The cursor position (control coordinates) at the last press of any button.
  TPointF Offset;

  // A left press starts a drag from (x, y); any press records Offset.
  void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
  // With the left button held, a rig and a viewport: turns the view (orientation types), moves the
  // knob to the drag vector, then runs traiterAnimations on the viewport.
  void MouseMove(TShiftState shift, float x, float y) override;
  // Any release recentres the knob.
  void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
  // Leaving the control recentres the knob.
  void DoMouseLeave() override;

 protected:
  // Keeps the knob 10 units in from every side of the disc.
  void Resize() override;

 private:
  void placeKnob();
  void finishGlide();

  TNVXPlayerPosition* fPlayerPosition = nullptr;
  TPointF FPosDepartCurseur;
  TViewport3D* fViewport3D = nullptr;
  TCircle* fCircle = nullptr;
  TCircle* fCircle2 = nullptr;
  int fSensitivity = 90;
  bool fInvertPitch = false;
  bool fShowIntegrateJoystick = true;
  bool fMouseCapture = false;
  TPoint3D fPoint{1, 0, 1};
  TNVXJoystickType fJoystickType = TNVXJoystickType::jtDeplacement;
  float fAcceleration = 0;
};
