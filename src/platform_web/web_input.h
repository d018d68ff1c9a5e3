#pragma once
// Delivers the browser's input events to the form, as the desktop's input translator does SDL's:
// keys as virtual-key codes and characters, mouse buttons and motion in the form's units (a press
// on the canvas; moves and releases anywhere, so a drag of the joystick may leave the window), the
// pointer leaving the canvas, and focus loss releasing every held key. The sound hears of presses
// (browsers allow sound after one), of the mouse once the form has had it, and of M, its mute key.
#include <functional>
#include <vector>
#include "platform_web/web_key_map.h"

class TForm;

namespace platform_web {

class WebInput {
 public:
  explicit WebInput(TForm& form) : form_(form) {}
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Registers the page's event handlers.
  void Attach();
  // Form units per CSS pixel.
  void SetScale(float unitsPerCssPixel) { scale_ = unitsPerCssPixel; }

  struct Hooks {
    std::function<void()> press;                               // a key or a mouse button went down
    std::function<void(bool leftDown, bool leftUp)> afterMouse;  // after the form had a mouse event
    std::function<void()> toggleMute;  // M (no Ctrl or Alt): kept from the form while this is set
  };
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // Handlers (public for the C callbacks).
  bool Key(const WebKey& k, bool down, bool repeat, bool shift, bool ctrl, bool alt);
  bool MouseButton(int button, bool down, unsigned buttons, bool shift, bool ctrl, bool alt, double x, double y);
  void MouseMove(unsigned buttons, bool shift, bool ctrl, bool alt, double x, double y);
  void MouseLeave();
  void ReleaseHeldKeys();

 private:
  TForm& form_;
  float scale_ = 1;
  Hooks hooks_;
  std::vector<WebKey> held_;
  bool attached_ = false;
};

}  // namespace platform_web
