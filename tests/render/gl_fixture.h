#pragma once
// A hidden SDL window with a GL 3.3 core context shared by the rendering tests, and pixel helpers.
// Tests skip (with the reason) when there is no X display or no GL 3.3 context.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include "framework/bitmap.h"
#include "render/gl_canvas.h"
#include "render/render_resources.h"
#include "render/renderer.h"
#include "window/hidden_gl_window.h"

class TForm;
class TViewport3D;

namespace rendertest {

// The shared window and context; created on first use, kept for the whole run.
struct GLEnv {
  static constexpr int kWidth = testgl::kWindowWidth, kHeight = testgl::kWindowHeight;
  // "" when a context is current, else why there is none.
  static const std::string& Available();
  // Fresh shared GL objects (programs, caches, fonts) for one test.
  static std::unique_ptr<render::RenderResources> MakeResources();
};

class GLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GLEnv::Available().empty()) GTEST_SKIP() << GLEnv::Available();
  }
};

// A test that draws forms through the Renderer facade into the shared window.
class RendererTest : public GLTest {
 protected:
  void SetUp() override;
  // Renders `form` at the window's size and reads the picture back.
  TBitmap Render(TForm& form, float scale = 1.f);
  render::Renderer renderer;
};

// A test that draws with a canvas straight into the shared window.
class CanvasTestBase : public GLTest {
 protected:
  void SetUp() override;
  // Fills the window with `background`, runs `paint`, reads the window back.
  TBitmap Draw(const std::function<void(render::GLCanvas&)>& paint, TAlphaColor background);
  std::unique_ptr<render::RenderResources> res;
  std::unique_ptr<render::GLCanvas> canvas;
};

// A 3D view filling `form` (its client size set to the window's), in `background`, whose camera
// stands at (0, 0, -6) looking along +Z: the test scenes' usual stage.
TViewport3D* AddStage(TForm& form, TAlphaColor background);

// Colour channels of a bitmap pixel.
struct RGBA {
  int r, g, b, a;
};
RGBA At(const TBitmap& bmp, int x, int y);
// The window's framebuffer (w x h from its top-left) as a bitmap, rows top to bottom.
TBitmap ReadWindow(int w, int h);
// Mean luminance (0..255) over a rectangle.
double MeanLuma(const TBitmap& bmp, int x0, int y0, int x1, int y1);

}  // namespace rendertest
