// The gamepad. In a game: the left stick turns the ship (faster the further it is pushed, past the
// dead zone), the right trigger accelerates and the left one brakes through the same key steps as
// Z and S (a held trigger repeats like a held key), A fires as Space does, B stops as Escape does,
// Start pauses. In the menu and the dialogs: the d-pad moves the focus (left and right change a
// setting on the settings screen), A presses, B goes back.
#include "framework/animation.h"
#include "game/uMain.h"
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/NVXViewport3D.h"

namespace {

using game::GameAction;

GameAction TriggerAction(TPadAxis trigger) {
  return trigger == TPadAxis::TriggerRight ? GameAction::Accelerate : GameAction::Brake;
}

constexpr float kHitRumble = 0.6f;
constexpr uint32_t kHitRumbleMs = 200;

// Hands the ship's hits to the form's rumble request.
class PadRumble : public game::GameEventObserver {
 public:
  explicit PadRumble(TfMain& form) : form_(form) {}
  void OnGameEvent(const game::GameEvent& e) override {
    if (e.kind == game::EventKind::ShipHit && form_.OnRumble) form_.OnRumble(kHitRumble, kHitRumbleMs);
  }

 private:
  TfMain& form_;
};

}  // namespace

void TfMain::bindPadRumble() {
  padRumble_ = std::make_unique<PadRumble>(*this);
  AddEventObserver(padRumble_.get());
}

void TfMain::FormPadConnection(TFmxObject*, bool connected) {
  if (connected) {
    pad.Connect();
    return;
  }
  const bool fire = pad.Held(TPadButton::A);
  const bool right = pad.TriggerHeld(TPadAxis::TriggerRight), left = pad.TriggerHeld(TPadAxis::TriggerLeft);
  if (!pad.Disconnect() || pad.Connected() > 0) return;
  // The last pad went with controls held: they are let go of, as keys are when the focus goes.
  auto release = [this](GameAction a) {
    releaseOrDefer([this, a] {
      vitesseTouche = 0;
      actionUp(a);
    });
  };
  if (right) release(GameAction::Accelerate);
  if (left) release(GameAction::Brake);
  if (fire) release(GameAction::Fire);
}

void TfMain::FormPadAxis(TFmxObject*, TPadAxis axis, float value) {
  const game::PadInput::Edge edge = pad.SetAxis(axis, value);
  if (edge == game::PadInput::Edge::None) return;
  const GameAction action = TriggerAction(axis);
  if (edge == game::PadInput::Edge::Pressed) {
    if (!paused_ && laySpace->Visible()) actionDown(action);
    return;
  }
  releaseOrDefer([this, action] {
    vitesseTouche = 0;  // as any key's release
    actionUp(action);
  });
}

void TfMain::FormPadButton(TFmxObject*, TPadButton button, bool down) {
  if (!pad.SetButton(button, down)) return;
  if (button == TPadButton::Start) {
    if (down && !Resume()) Pause();
    return;
  }
  if (!down) {
    // Releases as the keys' releases: A lets the fire latch go, any release resets the step.
    if (button == TPadButton::A || button == TPadButton::B) {
      releaseOrDefer([this, button] {
        vitesseTouche = 0;
        if (button == TPadButton::A) actionUp(GameAction::Fire);
      });
    }
    return;
  }
  if (paused_) return;
  if (layMenu->Visible()) {
    switch (button) {
      case TPadButton::DPadUp: moveFocus(-1); break;
      case TPadButton::DPadDown: moveFocus(1); break;
      // On the settings screen, left and right change the focused setting.
      case TPadButton::DPadLeft:
        if (!adjustFocused(-1)) moveFocus(-1);
        break;
      case TPadButton::DPadRight:
        if (!adjustFocused(1)) moveFocus(1);
        break;
      case TPadButton::A: pressFocused(); break;
      case TPadButton::B:
        // A key's button waiting for its key gives up first; then B leaves the screen.
        if (settingsShown() && settingsScreen->Capturing() != game::KeyAction::Count) settingsScreen->StopCapture();
        else goBack();
        break;
      default: break;
    }
    return;
  }
  if (button == TPadButton::A) {
    if (recMessage->Visible()) pressFocused();  // the end-of-game "Ok"
    else actionDown(GameAction::Fire);
  } else if (button == TPadButton::B) {
    actionDown(GameAction::Stop);
  }
}

void TfMain::padTick() {
  // Held triggers repeat as held keys do.
  for (TPadAxis trigger : {TPadAxis::TriggerRight, TPadAxis::TriggerLeft})
    if (pad.RepeatDue(trigger)) actionDown(TriggerAction(trigger));

  // The stick turns the ship by up to the joystick's sensitivity in degrees per second.
  const TPointF stick = pad.LeftStick();
  if (stick.X == 0 && stick.Y == 0) return;
  const double step = double(NVXJoystick1->Sensitivity()) * TAnimator::kInterval;
  TPoint3D& heading = NVXPlayerPosition->RotationAngle;
  heading.Y = float(heading.Y + stick.X * step);
  TPoint3D& pitch = NVXPlayerPosition->getDummyOrientation()->RotationAngle;
  pitch.X = float(pitch.X + (invertPadPitch ? stick.Y : -stick.Y) * step);
  traiterAnimations(NVXViewport3D);
}
