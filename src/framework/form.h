#pragma once
// The window's model: caption, state, fill, key events, and the routing of mouse events to the
// control under the pointer (hit testing, automatic capture, enter/leave, clicks).
#include <cstdint>
#include <functional>
#include <string>
#include "framework/control.h"
#include "framework/pad.h"

enum class TWindowState { Normal, Minimized, Maximized };

// Virtual-key codes used by the game (the classic desktop values).
namespace vk {
constexpr uint16_t Tab = 9, Return = 13, Escape = 27, Space = 32, Left = 37, Up = 38, Right = 39, Down = 40;
}

// Sees every input a form receives, before the form handles it (recording a session).
class TFormInputObserver {
 public:
  virtual ~TFormInputObserver() = default;
  virtual void KeyDown(uint16_t key, char32_t keyChar) = 0;
  virtual void KeyUp(uint16_t key, char32_t keyChar) = 0;
  virtual void MouseDown(TMouseButton button, TShiftState shift, float x, float y) = 0;
  virtual void MouseMove(TShiftState shift, float x, float y) = 0;
  virtual void MouseUp(TMouseButton button, TShiftState shift, float x, float y) = 0;
  virtual void MouseLeaveWindow() = 0;
  // The client area took a new size.
  virtual void ClientResized(float w, float h) = 0;
  // A gamepad: an axis moved (sticks -1..1, triggers 0..1), a button changed, a pad came or went.
  virtual void PadAxis(TPadAxis, float) {}
  virtual void PadButton(TPadButton, bool) {}
  virtual void PadConnection(bool) {}
};

class TForm : public TControl {
 public:
  explicit TForm(TFmxObject* owner = nullptr);
  ~TForm() override;

  std::string Caption;
  TWindowState WindowState = TWindowState::Normal;
  TBrush Fill{TBrushKind::Solid, TAlphaColors::Black};

  using TKeyEvent = std::function<void(TFmxObject* sender, uint16_t& key, char32_t& keyChar, TShiftState shift)>;
  std::function<void(TFmxObject*)> OnCreate;
  std::function<void(TFmxObject*)> OnDestroy;
  TKeyEvent OnKeyDown, OnKeyUp;
  std::function<void(TFmxObject* sender, TPadAxis axis, float value)> OnPadAxis;
  std::function<void(TFmxObject* sender, TPadButton button, bool down)> OnPadButton;
  std::function<void(TFmxObject* sender, bool connected)> OnPadConnection;
  // The window gained or lost the keyboard focus.
  std::function<void(TFmxObject* sender, bool focused)> OnFocusChanged;

  // Client area size; lays the children out again.
  void SetClientSize(float w, float h);
  // Raises OnCreate (once).
  void Create();
  // Asks the window to close; the loop ends and OnDestroy runs when the form is freed.
  void Close() { closeRequested_ = true; }
  bool CloseRequested() const { return closeRequested_; }

  // Input from the platform (window coordinates, pixels of the client area).
  void KeyDown(uint16_t key, char32_t keyChar, TShiftState shift = {});
  void KeyUp(uint16_t key, char32_t keyChar, TShiftState shift = {});
  void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
  void MouseMove(TShiftState shift, float x, float y) override;
  void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
  // The pointer left the window.
  void MouseLeaveWindow();
  // A gamepad's input (seen by the observer like keys), and the window's focus (not seen by it: what
  // the form does about it is its own business).
  void PadAxis(TPadAxis axis, float value);
  void PadButton(TPadButton button, bool down);
  void PadConnection(bool connected);
  void FocusChanged(bool focused);
  // Forgets the control holding the mouse and the one pressed: the press in progress leads nowhere.
  void CancelMouseCapture() { captured_ = pressed_ = nullptr; }
  TControl* Hovered() const { return hovered_; }
  // Installs the observer of every input (nullptr removes it); the caller keeps it alive.
  void SetInputObserver(TFormInputObserver* observer) { observer_ = observer; }
  // Drops every reference to a control that is being freed.
  void Forget(TFmxObject* o);

  // Paints the whole window: fill, then the children.
  void PaintWindow(TCanvas& canvas);
  void Paint(TCanvas& canvas) override;

 private:
  void UpdateHover(TControl* target);
  bool created_ = false;
  bool closeRequested_ = false;
  TControl* captured_ = nullptr;
  TControl* hovered_ = nullptr;
  TControl* pressed_ = nullptr;
  TFormInputObserver* observer_ = nullptr;
};
