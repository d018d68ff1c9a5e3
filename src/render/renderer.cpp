/*
 * Sets up the renderer in the current GL context and drives one frame at a time. Init checks the
 * version, builds the shared resources, tries the default font, and only then creates the canvas
 * and the context manager; the canvas pointer thus tells RenderFrame whether set-up succeeded.
 * RenderFrame lets the form paint through the canvas, then ages the caches and records the size,
 * which ReadPixels uses to fetch the picture.
 */
#include "render/renderer.h"

#include <epoxy/gl.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>
#include "framework/form.h"
#include "render/gl_canvas.h"
#include "render/gl_context_manager.h"
#include "render/render_resources.h"

namespace render {

// canvas and manager are built from res and declared after it: members are destroyed in reverse
// order, so both go while res still exists.
struct Renderer::Impl {
  RenderResources res;
  std::unique_ptr<GLCanvas> canvas;
  std::unique_ptr<GLContextManager> manager;
  int lastW = 0, lastH = 0;
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  // Cleared only if the default is still this renderer's manager; another one registered since is
  // left alone.
  if (impl_->manager && TContextManager::Default() == impl_->manager.get()) TContextManager::SetDefault(nullptr);
}

bool Renderer::Init(std::string& error) {
  error = InitImpl();
  return error.empty();
}

std::string Renderer::InitImpl() {
  // Ten times the major version plus the minor: 33 is 3.3.
  int version = epoxy_gl_version();
#ifdef TAVRIN_GLES
  const bool supported = version >= 30;  // WebGL2
  const char* required = "OpenGL ES 3.0";
#else
  const bool supported = version >= 33 && epoxy_is_desktop_gl();
  const char* required = "OpenGL 3.3 core";
#endif
  if (!supported) {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(required) + " is required; the driver offers " + std::to_string(version / 10) + "." +
           std::to_string(version % 10) + " (" + (name ? name : "unknown renderer") + ")";
  }
  if (std::string err = impl_->res.Init(); !err.empty()) return "renderer set-up failed: " + err;
  try {
    // The default face must exist: text would otherwise fail on the first label.
    impl_->res.fonts->Get("", false, false, 16);
  } catch (const FontError& e) {
    return std::string("no usable font: ") + e.what();
  }
  impl_->canvas = std::make_unique<GLCanvas>(impl_->res);
  impl_->manager = std::make_unique<GLContextManager>(impl_->res);
  // Registered last, so a failed set-up leaves the previous default in place.
  TContextManager::SetDefault(impl_->manager.get());
  return {};
}

std::string Renderer::RenderFrame(TForm& form, int pixelW, int pixelH, float renderScale, float dpiScale) {
  if (!impl_->canvas) return "the renderer is not initialised";
  // A window without area is no error: nothing is painted, and the frame counter and last size
  // stay as they were.
  if (pixelW <= 0 || pixelH <= 0) return {};
  GLCanvas& c = *impl_->canvas;
  c.SetViewportSize(pixelW, pixelH);
  c.SetScale(dpiScale);
  c.SetRenderScale(renderScale);
  c.BeginFrame(0);
  form.PaintWindow(c);
  c.EndFrame();
  // Must follow the painting, which is when the things in use get this frame's stamp.
  impl_->res.EndFrame();
  impl_->lastW = pixelW;
  impl_->lastH = pixelH;
  return c.Error();
}

bool Renderer::ReadPixels(TBitmap& bmp) {
  const int w = impl_->lastW, h = impl_->lastH;
  // The size stays zero until a frame has been painted.
  if (w <= 0 || h <= 0) return false;
  std::vector<uint8_t> px(size_t(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows of w * 4 bytes are already multiples of 4, so no padding is added and px is exactly large
  // enough.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // Sized before mapping, so that dst has room for w * h * 4 bytes.
  bmp.SetSize(w, h);
  uint8_t* dst = bmp.MapWrite();
  for (int y = 0; y < h; ++y) {
    // GL rows run bottom to top; the window's picture is opaque.
    std::memcpy(dst + size_t(y) * w * 4, px.data() + size_t(h - 1 - y) * w * 4, size_t(w) * 4);
    for (int x = 0; x < w; ++x) dst[(size_t(y) * w + x) * 4 + 3] = 255;
  }
  return true;
}

std::string Renderer::GLRendererName() const {
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

bool Renderer::IsSoftwareRenderer() const {
  std::string n = GLRendererName();
  // Lowered through unsigned char, since tolower is undefined for negative values. An empty name
  // matches nothing and counts as hardware.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  for (const char* s : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe"})
    if (n.find(s) != std::string::npos) return true;
  return false;
}

}  // namespace render
