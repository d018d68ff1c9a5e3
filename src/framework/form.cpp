/*
 * Platform input goes first to the observer, when one is set, and then to the form's own handlers
 * or to one child control. Mouse routing rests on three shared pointers: the hovered control, the
 * pressed one and the one holding the capture. A press sets them, moves follow the capture or the
 * hit test, and a release clears press and capture before it settles the hover. A control being
 * freed must be passed to Forget, or these pointers would dangle.
 */
#include "framework/form.h"

#include <algorithm>

TForm::TForm(TFmxObject* owner) : TControl(owner) { SetSize(640, 480); }

TForm::~TForm() {
  // Runs before the base destructor frees the children, so the handler can still reach them.
  if (OnDestroy) OnDestroy(this);
  captured_ = hovered_ = pressed_ = nullptr;
}

void TForm::Create() {
  if (created_) return;
  // Set before the handler runs, so a handler that calls Create again does not recurse.
  created_ = true;
  if (OnCreate) OnCreate(this);
}

void TForm::SetClientSize(float w, float h) {
  // Compared before SetSize overwrites the old size, with negative sizes counted as 0.
  const bool changed = std::max(w, 0.f) != Width() || std::max(h, 0.f) != Height();
  SetSize(w, h);
  if (changed && observer_) observer_->ClientResized(Width(), Height());
}

void TForm::KeyDown(uint16_t key, char32_t keyChar, TShiftState shift) {
  if (observer_) observer_->KeyDown(key, keyChar);
  // The handler gets references to this method's own copies, so its edits reach neither the
  // observer nor the caller.
  if (OnKeyDown) OnKeyDown(this, key, keyChar, shift);
}

void TForm::KeyUp(uint16_t key, char32_t keyChar, TShiftState shift) {
  if (observer_) observer_->KeyUp(key, keyChar);
  if (OnKeyUp) OnKeyUp(this, key, keyChar, shift);
}

void TForm::UpdateHover(TControl* target) {
  if (target == hovered_) return;
  TControl* old = hovered_;
  // Updated before the notifications, so a handler that asks for Hovered() already sees the new
  // control.
  hovered_ = target;
  if (old) old->DoMouseLeave();
  if (target) target->DoMouseEnter();
}

void TForm::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
  if (observer_) observer_->MouseDown(button, shift, x, y);
  TControl* target = captured_ ? captured_ : ObjectAtPoint({x, y});
  if (!captured_) UpdateHover(target);
  if (!target || target == this) return;
  // Press and capture are recorded before the control's handler runs, so that handler can drop
  // both with CancelMouseCapture.
  pressed_ = target;
  if (target->AutoCapture) captured_ = target;
  const TPointF p = target->AbsoluteToLocal({x, y});
  target->MouseDown(button, shift, p.X, p.Y);
}

void TForm::MouseMove(TShiftState shift, float x, float y) {
  if (observer_) observer_->MouseMove(shift, x, y);
  TControl* under = ObjectAtPoint({x, y});
  if (under == this) under = nullptr;
  // While a control holds the capture, the pointer belongs to it: no enter or leave elsewhere.
  if (!captured_) UpdateHover(under);
  TControl* target = captured_ ? captured_ : under;
  if (!target) return;
  const TPointF p = target->AbsoluteToLocal({x, y});
  target->MouseMove(shift, p.X, p.Y);
}

void TForm::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
  if (observer_) observer_->MouseUp(button, shift, x, y);
  TControl* under = ObjectAtPoint({x, y});
  if (under == this) under = nullptr;
  TControl* target = captured_ ? captured_ : under;
  TControl* pressed = pressed_;
  // Cleared before the handlers run, with the press kept in a local for the click test. Press A
  // with automatic capture, drag to B and release: A gets MouseUp but no Click, then A is left and
  // B entered.
  captured_ = nullptr;
  pressed_ = nullptr;
  if (target) {
    const TPointF p = target->AbsoluteToLocal({x, y});
    target->MouseUp(button, shift, p.X, p.Y);
    // A click is a left press and release on the same control, released over it.
    if (button == TMouseButton::Left && target == pressed && under == target) target->Click();
  }
  UpdateHover(under);
}

void TForm::MouseLeaveWindow() {
  if (observer_) observer_->MouseLeaveWindow();
  if (!captured_) UpdateHover(nullptr);
}

void TForm::PadAxis(TPadAxis axis, float value) {
  if (observer_) observer_->PadAxis(axis, value);
  if (OnPadAxis) OnPadAxis(this, axis, value);
}

void TForm::PadButton(TPadButton button, bool down) {
  if (observer_) observer_->PadButton(button, down);
  if (OnPadButton) OnPadButton(this, button, down);
}

void TForm::PadConnection(bool connected) {
  if (observer_) observer_->PadConnection(connected);
  if (OnPadConnection) OnPadConnection(this, connected);
}

void TForm::FocusChanged(bool focused) {
  if (OnFocusChanged) OnFocusChanged(this, focused);
}

void TForm::Forget(TFmxObject* o) {
  if (o == captured_) captured_ = nullptr;
  // Cleared directly, without UpdateHover, so the object being freed gets no leave event.
  if (o == hovered_) hovered_ = nullptr;
  if (o == pressed_) pressed_ = nullptr;
}

void TForm::Paint(TCanvas& canvas) {
  if (Fill.Kind != TBrushKind::None) canvas.FillRect(LocalRect(), 0, 0, TCornerType::Round, Fill, 1);
}

void TForm::PaintWindow(TCanvas& canvas) { PaintTree(canvas, 1); }
