#pragma once
// The fullscreen setting in a browser: the page's whole document goes fullscreen (the game fills
// the window, which then is the screen). Browsers grant that only within the handler of a press
// (a click, a key): a setting turned on by a click on the settings screen takes effect at once; one
// read from the stored settings at start waits for the player's first press. When the browser
// leaves fullscreen by itself (Escape, the browser's own controls), the setting follows and is
// saved, as F11 does on the desktop.
#include <functional>

namespace platform_web {

class WebFullscreen {
 public:
  // `follow(false)` is called when the browser left fullscreen on its own.
  explicit WebFullscreen(std::function<void(bool on)> follow) : follow_(std::move(follow)) {}

  // The setting in force (a listener of the settings): applied at first and when it changes.
  void Apply(bool on);
  // Within the handler of a press: a pending request is made now.
  void Gesture();
  // Once a frame: notices the browser leaving fullscreen.
  void Frame();

 private:
  std::function<void(bool)> follow_;
  bool applied_ = false;  // Apply was called
  bool wanted_ = false;
  bool pending_ = false;  // wanted, but no press yet to ask within
  bool shown_ = false;    // fullscreen, as last seen
};

}  // namespace platform_web
