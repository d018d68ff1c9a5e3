#pragma once
// Delivers the browser's input events to the form, as the desktop's input translator does SDL's:
// keys as virtual-key codes and characters, mouse buttons and motion in the form's units (a press
// on the canvas; moves and releases anywhere, so a drag of the joystick may leave the window), the
// pointer leaving the canvas, and focus loss releasing every held key.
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

  // Handlers (public for the C callbacks).
  bool Key(const WebKey& k, bool down, bool shift, bool ctrl, bool alt);
  bool MouseButton(int button, bool down, unsigned buttons, bool shift, bool ctrl, bool alt, double x, double y);
  void MouseMove(unsigned buttons, bool shift, bool ctrl, bool alt, double x, double y);
  void MouseLeave();
  void ReleaseHeldKeys();

 private:
  TForm& form_;
  float scale_ = 1;
  std::vector<WebKey> held_;
  bool attached_ = false;
};

}  // namespace platform_web
