/*
 * Keeps the OpenGL renderer behind FrameRenderer, so callers get frames and screenshots through
 * that interface, while font preparation runs on its own thread.
 */
#include "app/render_glue.h"

#include "framework/bitmap.h"
#include "framework/form.h"
#include "render/font_library.h"
#include "render/renderer.h"

namespace app {
namespace {

class GlFrameRenderer : public FrameRenderer {
 public:
  bool Init(std::string& error) { return renderer_.Init(error); }
  std::string Render(TForm& form, int w, int h, float scale, float pixelsPerUnit) override {
    return renderer_.RenderFrame(form, w, h, scale, pixelsPerUnit);
  }
  bool WriteScreenshot(const std::string& path, std::string& error) override {
    TBitmap picture;
    if (!renderer_.ReadPixels(picture)) {
      error = "no frame to take a screenshot of";
      return false;
    }
    return render::WritePng(path, picture, error);
  }

 private:
  render::Renderer renderer_;
};

}  // namespace

RendererWarmUp::RendererWarmUp() : thread_([] { render::FontLibrary::WarmUp(); }) {}

void RendererWarmUp::Wait() {
  // Once joined, the thread is no longer joinable, so the destructor may follow an explicit Wait;
  // a second join would throw.
  if (thread_.joinable()) thread_.join();
}

std::unique_ptr<FrameRenderer> FrameRenderer::Create(std::string& error) {
  auto r = std::make_unique<GlFrameRenderer>();
  // On failure `r` destroys the renderer and `error` is left as Init set it.
  if (!r->Init(error)) return nullptr;
  return r;
}

}  // namespace app
