/*
 * Gives the rendering tests two ways to a bitmap: a form goes through the renderer and its own
 * pixel readback, or a paint callback goes through a canvas and the window's framebuffer is read.
 * Both set-ups stop early when the base one has skipped, so the renderer, resources and canvas
 * exist only with a current context.
 */
#include "gl_fixture.h"

#include <epoxy/gl.h>
#include <cstring>
#include <vector>
#include "framework/control3d.h"
#include "framework/form.h"
#include "framework/viewport3d.h"
#include "window/hidden_gl_window.h"

namespace rendertest {

const std::string& GLEnv::Available() { return testgl::HiddenWindowError(); }

std::unique_ptr<render::RenderResources> GLEnv::MakeResources() {
  auto res = std::make_unique<render::RenderResources>();
  std::string err = res->Init();
  EXPECT_EQ(err, "");
  return res;
}

RGBA At(const TBitmap& bmp, int x, int y) {
  // Pixels are four bytes each, rows packed without gaps; x and y are not checked, so callers must
  // stay inside the bitmap.
  const uint8_t* p = bmp.Data() + (size_t(y) * bmp.Width() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

TBitmap ReadWindow(int w, int h) {
  TBitmap bmp(w, h);
  std::vector<uint8_t> px(size_t(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows of w * 4 bytes are already multiples of 4, so no padding is written and px is exactly
  // large enough.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // GL counts rows from the bottom, so the window's top h rows start at kHeight - h.
  glReadPixels(0, GLEnv::kHeight - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  uint8_t* dst = bmp.MapWrite();
  // Turns the rows over: with h = 100, bitmap row 0 comes from GL row 99.
  for (int y = 0; y < h; ++y)
    std::memcpy(dst + size_t(y) * w * 4, px.data() + size_t(h - 1 - y) * w * 4, size_t(w) * 4);
  return bmp;
}

double MeanLuma(const TBitmap& bmp, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      RGBA c = At(bmp, x, y);
      sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      ++n;
    }
  // The right and bottom bounds are exclusive; an empty rectangle gives 0 instead of dividing by
  // zero.
  return n ? sum / n : 0;
}

void RendererTest::SetUp() {
  GLTest::SetUp();
  // A skip in the base SetUp returns only from that function, so it must be tested here.
  if (IsSkipped()) return;
  std::string err;
  ASSERT_TRUE(renderer.Init(err)) << err;
}

TViewport3D* AddStage(TForm& form, TAlphaColor background) {
  form.SetClientSize(GLEnv::kWidth, GLEnv::kHeight);
  auto* vp = TFmxObject::Make<TViewport3D>(&form, &form, "Viewport");
  vp->SetAlign(TAlignLayout::Client);
  vp->Color = background;
  auto* cam = TFmxObject::Make<TCamera>(&form, vp, "Camera");
  cam->Position = {0, 0, -6};
  vp->Camera = cam;
  vp->UsingDesignCamera = false;
  return vp;
}

TBitmap RendererTest::Render(TForm& form, float scale) {
  EXPECT_EQ(renderer.RenderFrame(form, GLEnv::kWidth, GLEnv::kHeight, scale), "");
  TBitmap bmp;
  EXPECT_TRUE(renderer.ReadPixels(bmp));
  return bmp;
}

void CanvasTestBase::SetUp() {
  GLTest::SetUp();
  if (IsSkipped()) return;
  res = GLEnv::MakeResources();
  canvas = std::make_unique<render::GLCanvas>(*res);
}

TBitmap CanvasTestBase::Draw(const std::function<void(render::GLCanvas&)>& paint, TAlphaColor background) {
  const float w = GLEnv::kWidth, h = GLEnv::kHeight;
  canvas->SetViewportSize(GLEnv::kWidth, GLEnv::kHeight);
  canvas->BeginFrame(0);
  canvas->FillRect({0, 0, w, h}, 0, 0, TCornerType::Round, TBrush(TBrushKind::Solid, background), 1);
  paint(*canvas);
  // The frame must be ended before the window is read, as the canvas plays its commands then.
  EXPECT_TRUE(canvas->EndFrame()) << canvas->Error();
  return ReadWindow(GLEnv::kWidth, GLEnv::kHeight);
}

}  // namespace rendertest
