/*
 * Creates the WebGL2 context and keeps the canvas's drawing buffer matched to its size on screen.
 * Open takes the first measurement through FollowWindow once the context is current. Later calls
 * measure again and touch the buffer only when the rounded size differs from the stored one.
 */
#include "platform_web/web_canvas.h"

#include <emscripten/html5.h>
#include <cmath>

namespace platform_web {

namespace {
constexpr const char* kCanvas = "#canvas";
}

bool WebCanvas::Open(std::string& error) {
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 2;
  a.minorVersion = 0;
  a.alpha = false;       // the game's frame is opaque
  a.depth = true;        // the 3D views draw straight into the frame
  a.stencil = false;
  a.antialias = false;   // single-sampled, so pictures can be copied into it
  a.premultipliedAlpha = false;
  a.preserveDrawingBuffer = false;
  a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &a);
  if (ctx <= 0) {
    error = "this browser offers no WebGL2 (OpenGL ES 3.0) context";
    return false;
  }
  context_ = int(ctx);
  emscripten_webgl_make_context_current(ctx);
  FollowWindow();
  return true;
}

bool WebCanvas::FollowWindow() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  dpr_ = emscripten_get_device_pixel_ratio();
  if (dpr_ <= 0) dpr_ = 1;
  // For example, 801 CSS pixels at a ratio of 1.5 are 1201.5, rounded to 1202.
  const int w = int(std::lround(cssW * dpr_)), h = int(std::lround(cssH * dpr_));
  // Setting a canvas's size clears it even when the size is the same, so an unchanged one returns
  // here.
  if (w == pixelW_ && h == pixelH_) return false;
  pixelW_ = w;
  pixelH_ = h;
  // An empty size is stored and reported as a change, but the buffer keeps its last size.
  if (w > 0 && h > 0) emscripten_set_canvas_element_size(kCanvas, w, h);
  return true;
}

}  // namespace platform_web
