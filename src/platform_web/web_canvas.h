#pragma once
// The page's canvas and its WebGL2 context. The canvas fills the browser window; its drawing buffer
// follows the window's size in device pixels.
#include <string>

namespace platform_web {

class WebCanvas {
 public:
  // Creates a WebGL2 context on the page's #canvas and makes it current; false with `error` when
  // the browser offers none.
  bool Open(std::string& error);
  // Sizes the drawing buffer to the canvas's size on screen in device pixels; true when it changed.
  bool FollowWindow();
  int PixelWidth() const { return pixelW_; }
  int PixelHeight() const { return pixelH_; }
  // Device pixels per CSS pixel (the unit of mouse positions).
  double DevicePixelRatio() const { return dpr_; }

 private:
  int context_ = 0;
  int pixelW_ = 0, pixelH_ = 0;
  double dpr_ = 1;
};

}  // namespace platform_web
