/*
 * Takes keyboard, mouse and focus events from the browser and turns them into calls on the form.
 * Attach registers plain C callbacks with this object's address as their user data; they cast it
 * back and hand the event's fields to a member handler. For keys and buttons the handler's answer
 * goes back to Emscripten, where true suppresses the browser's default action. Key keeps held_ in
 * step with the keys that are down, so that ReleaseHeldKeys can send their key-ups on focus loss.
 */
#include "platform_web/web_input.h"

#include <emscripten/html5.h>
#include <algorithm>
#include "framework/form.h"

namespace platform_web {

namespace {

constexpr const char* kCanvas = "#canvas";

TShiftState StateOf(unsigned buttons, bool shift, bool ctrl, bool alt) {
  TShiftState s;
  s.Left = (buttons & 1) != 0;  // MouseEvent.buttons: 1 left, 2 right, 4 middle
  s.Right = (buttons & 2) != 0;
  s.Middle = (buttons & 4) != 0;
  s.Shift = shift;
  s.Ctrl = ctrl;
  s.Alt = alt;
  return s;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  // Browser shortcuts (reload, developer tools, full screen) stay the browser's.
  if (e->ctrlKey || e->metaKey) return EM_FALSE;
  if (e->keyCode >= 112 && e->keyCode <= 123) return EM_FALSE;
  const WebKey k = MapWebKey(e->code, e->key, e->keyCode);
  return static_cast<WebInput*>(user)->Key(k, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat != 0, e->shiftKey, e->ctrlKey,
                                           e->altKey)
             ? EM_TRUE
             : EM_FALSE;
}

EM_BOOL OnMouseButton(int type, const EmscriptenMouseEvent* e, void* user) {
  return static_cast<WebInput*>(user)->MouseButton(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, e->buttons,
                                                   e->shiftKey, e->ctrlKey, e->altKey, e->clientX, e->clientY)
             ? EM_TRUE
             : EM_FALSE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
  static_cast<WebInput*>(user)->MouseMove(e->buttons, e->shiftKey, e->ctrlKey, e->altKey, e->clientX, e->clientY);
  return EM_FALSE;
}

EM_BOOL OnMouseLeave(int, const EmscriptenMouseEvent*, void* user) {
  static_cast<WebInput*>(user)->MouseLeave();
  return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  static_cast<WebInput*>(user)->ReleaseHeldKeys();
  return EM_FALSE;
}

}  // namespace

// A null callback removes what is registered for that event and target, so an object that was not
// attached leaves the handlers alone. Without the removal a later event would reach a destroyed
// object.
WebInput::~WebInput() {
  if (!attached_) return;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseleave_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// Emscripten keeps the raw pointer, so the object must stay where it is until its destructor has
// unregistered it.
void WebInput::Attach() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseButton);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseButton);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseMove);
  emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, OnMouseLeave);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
  attached_ = true;
}

bool WebInput::Key(const WebKey& k, bool down, bool repeat, bool shift, bool ctrl, bool alt) {
  if (down && hooks_.press) hooks_.press();
  // The release is swallowed like the press, and repeats are ignored, or holding M would switch
  // the sound on and off.
  if (hooks_.toggleMute && !ctrl && !alt && (k.keyChar == U'm' || k.keyChar == U'M')) {
    if (down && !repeat) hooks_.toggleMute();
    return true;
  }
  if (k.key == 0 && k.keyChar == 0) return false;
  TShiftState s;
  s.Shift = shift;
  s.Ctrl = ctrl;
  s.Alt = alt;
  // The code alone identifies a key that has one: A pressed with Shift is {65, 'A'}, released
  // without it {65, 'a'}, and still matches. Characters are compared when the code is 0.
  auto it = std::find_if(held_.begin(), held_.end(),
                         [&](const WebKey& h) { return h.key == k.key && (k.key != 0 || h.keyChar == k.keyChar); });
  if (down) {
    if (it == held_.end()) held_.push_back(k);
    form_.KeyDown(k.key, k.keyChar, s);
  } else {
    if (it != held_.end()) held_.erase(it);
    form_.KeyUp(k.key, k.keyChar, s);
  }
  return true;
}

bool WebInput::MouseButton(int button, bool down, unsigned buttons, bool shift, bool ctrl, bool alt, double x,
                           double y) {
  TMouseButton b;
  // MouseEvent numbers its buttons differently from its bits: button 1 is the middle one with bit
  // 4, button 2 the right one with bit 2.
  unsigned mask = 0;
  switch (button) {
    case 0: b = TMouseButton::Left; mask = 1; break;
    case 1: b = TMouseButton::Middle; mask = 4; break;
    case 2: b = TMouseButton::Right; mask = 2; break;
    default: return false;
  }
  // The state travels with the event: the button that changed counts as held, press and release.
  const TShiftState s = StateOf(buttons | mask, shift, ctrl, alt);
  // No offset is subtracted, so the form's origin is the viewport's corner: at scale 0.5, x = 300
  // becomes 150.
  const float fx = float(x) * scale_, fy = float(y) * scale_;
  if (down && hooks_.press) hooks_.press();
  if (down)
    form_.MouseDown(b, s, fx, fy);
  else
    form_.MouseUp(b, s, fx, fy);
  if (hooks_.afterMouse) hooks_.afterMouse(down && b == TMouseButton::Left, !down && b == TMouseButton::Left);
  return true;
}

void WebInput::MouseMove(unsigned buttons, bool shift, bool ctrl, bool alt, double x, double y) {
  form_.MouseMove(StateOf(buttons, shift, ctrl, alt), float(x) * scale_, float(y) * scale_);
  if (hooks_.afterMouse) hooks_.afterMouse(false, false);
}

void WebInput::MouseLeave() { form_.MouseLeaveWindow(); }

// The list is emptied before the form is called, so a handler that comes back into this class does
// not change the vector being walked. The empty state reports no modifier held.
void WebInput::ReleaseHeldKeys() {
  const std::vector<WebKey> keys = std::move(held_);
  held_.clear();
  for (const WebKey& k : keys) form_.KeyUp(k.key, k.keyChar, {});
}

}  // namespace platform_web
