// Measures whole frames at 1920 x 1080 (or --size WxH) and prints milliseconds per frame:
//   a cleared frame; one screen-filling bilinear textured quad; a screen-filling textured sphere
//   (unlit and lit) alone; the sphere under a screen-filling, mostly transparent overlay picture
//   (the cockpit case) with and without overdraw culling, and at half render scale.
// The ratio of the cockpit case to the textured quad is the figure the renderer is held to (1.5).
// Reports figures only; it never fails on them.
#include <epoxy/gl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "framework/control.h"
#include "framework/control3d.h"
#include "framework/form.h"
#include "framework/material.h"
#include "framework/viewport3d.h"
#include "render/gl_canvas.h"
#include "render/gl_context_manager.h"
#include "render/render_resources.h"
#include "bench_gl.h"

namespace {

// A cockpit-like overlay: opaque frame and dashboard, transparent elliptical window with a soft rim.
std::shared_ptr<TBitmap> Cockpit(int w, int h, double& opaqueShare) {
  auto bmp = std::make_shared<TBitmap>(w, h);
  uint8_t* p = bmp->MapWrite();
  long opaque = 0;
  const double cx = w / 2.0, cy = h * 0.42, rx = w * 0.46, ry = h * 0.40;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double dx = (x - cx) / rx, dy = (y - cy) / ry;
      double d = (std::sqrt(dx * dx + dy * dy) - 1.0) * std::min(rx, ry);  // pixels outside the window
      int a = d <= 0 ? 0 : d >= 3 ? 255 : int(d / 3 * 255);
      uint8_t* q = p + (size_t(y) * w + x) * 4;
      q[0] = uint8_t(40 + (x * 7 % 50));
      q[1] = uint8_t(45 + (y * 3 % 40));
      q[2] = 60;
      q[3] = uint8_t(a);
      if (a == 255) ++opaque;
    }
  opaqueShare = double(opaque) / (double(w) * h);
  return bmp;
}

}  // namespace

int main(int argc, char** argv) {
  benchgl::FrameArgs args;
  if (!benchgl::ParseFrameArgs(argc, argv, "render_bench", args)) return 2;
  const int W = args.width, H = args.height, frames = args.frames;
  benchgl::HiddenGLWindow window("render_bench", W, H);
  if (!window.Ok()) return 1;
  {
    render::RenderResources res;
    if (std::string err = res.Init(); !err.empty()) {
      std::fprintf(stderr, "render_bench: %s\n", err.c_str());
      return 1;
    }
    render::GLCanvas canvas(res);
    canvas.SetViewportSize(W, H);
    std::printf("GL renderer: %s; %d x %d, median of %d frames per case (best in brackets), cases in turn, "
                "glFinish per frame\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), W, H, frames);

    // The scene: the form's fill, a viewport with a screen-filling lit textured sphere, the overlay.
    TForm form;
    form.SetClientSize(float(W), float(H));
    auto* vp = TFmxObject::Make<TViewport3D>(&form, &form);
    vp->SetAlign(TAlignLayout::Client);
    vp->Color = TAlphaColors::Black;
    auto* cam = TFmxObject::Make<TCamera>(&form, vp);
    cam->Position = {0, 0, -2.2f};
    vp->Camera = cam;
    vp->UsingDesignCamera = false;
    auto* light = TFmxObject::Make<TLight>(&form, vp);
    light->Position = {-3, -2, -4};
    auto* mat = TFmxObject::Make<TLightMaterialSource>(&form, &form);
    mat->Texture = benchgl::Noise(1024, 512, 2);
    auto* sphere = TFmxObject::Make<TSphere>(&form, vp);
    sphere->SetSize(4, 4, 4);
    sphere->SetSubdivisions(48, 32);
    sphere->MaterialSource = mat;
    double opaqueShare = 0;
    auto* overlay = TFmxObject::Make<TImage>(&form, vp);
    overlay->SetAlign(TAlignLayout::Client);
    overlay->Bitmap = Cockpit(W, H, opaqueShare);

    auto* unlit = TFmxObject::Make<TTextureMaterialSource>(&form, &form);
    unlit->Texture = mat->Texture;
    auto* plain = TFmxObject::Make<TLightMaterialSource>(&form, &form);
    auto cockpitPic = overlay->Bitmap;
    auto opaquePic = benchgl::Noise(W, H, 3);
    // The reference quad: a picture of the window's size, half a pixel off so that it is sampled
    // bilinearly (at whole pixels the canvas would copy it texel for texel).
    auto quadPic = benchgl::Noise(W, H, 1);

    // Each case sets the scene up, then paints. The cases take turns frame by frame, so that a
    // machine shared with other work slows them all alike and the ratios stay meaningful.
    struct Case {
      const char* name;
      TMaterialSource* material;
      bool overlay;
      std::shared_ptr<TBitmap> picture;
      float renderScale;
      bool culling;
      int kind;  // 0 the form, 1 a cleared frame, 2 the textured quad, 3 the overlay picture alone
      std::vector<double> ms;
    };
    std::vector<Case> cases = {
        {"cleared frame", mat, false, cockpitPic, 1, true, 1, {}},
        {"one screen-filling bilinear textured quad", mat, false, cockpitPic, 1, true, 2, {}},
        {"the overlay picture alone", mat, false, cockpitPic, 1, true, 3, {}},
        {"screen-filling textured sphere, unlit (texture material)", unlit, false, cockpitPic, 1, true, 0, {}},
        {"screen-filling textured sphere, lit (one point light)", mat, false, cockpitPic, 1, true, 0, {}},
        {"  the same at render scale 0.5", mat, false, cockpitPic, 0.5f, true, 0, {}},
        {"screen-filling sphere, lit, no texture", plain, false, cockpitPic, 1, true, 0, {}},
        {"unlit textured sphere under the overlay (target <= x1.50)", unlit, true, cockpitPic, 1, true, 0, {}},
        {"  the same at render scale 0.5", unlit, true, cockpitPic, 0.5f, true, 0, {}},
        {"lit textured sphere under the overlay", mat, true, cockpitPic, 1, true, 0, {}},
        {"  the same without overdraw culling", mat, true, cockpitPic, 1, false, 0, {}},
        {"  the same at render scale 0.5", mat, true, cockpitPic, 0.5f, true, 0, {}},
        {"lit sphere under a fully opaque picture", mat, true, opaquePic, 1, true, 0, {}},
    };
    auto fill = [&] {
      canvas.SetMatrix(glm::mat3(1.f));
      canvas.FillRect({0, 0, float(W), float(H)}, 0, 0, TCornerType::Round,
                      TBrush(TBrushKind::Solid, TAlphaColors::Black), 1);
    };
    render::GLCanvas::Stats cockpitStats;
    auto run = [&](Case& c) {
      sphere->MaterialSource = c.material;
      overlay->SetVisible(c.overlay);
      overlay->Bitmap = c.picture;
      canvas.SetRenderScale(c.renderScale);
      canvas.SetOverdrawCulling(c.culling);
      glFinish();
      auto t0 = std::chrono::steady_clock::now();
      canvas.BeginFrame(0);
      if (c.kind == 0) {
        form.PaintWindow(canvas);
      } else {
        fill();
        if (c.kind == 2) canvas.DrawBitmap(*quadPic, {0.5f, 0.5f, W + 0.5f, H + 0.5f}, 1);
        if (c.kind == 3) canvas.DrawBitmap(*cockpitPic, {0, 0, float(W), float(H)}, 1);
      }
      canvas.EndFrame();
      res.EndFrame();
      glFinish();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (c.overlay && c.picture == cockpitPic && c.culling && c.renderScale == 1) cockpitStats = canvas.LastStats();
      return ms;
    };
    for (int warm = 0; warm < 2; ++warm)
      for (Case& c : cases) run(c);
    for (int f = 0; f < frames; ++f)
      for (Case& c : cases) c.ms.push_back(run(c));
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    const double quad = median(cases[1].ms);
    std::printf("frame                                                       median     best  vs quad\n");
    for (Case& c : cases) {
      double m = median(c.ms), best = *std::min_element(c.ms.begin(), c.ms.end());
      std::printf("  %-58s %7.1f ms (%6.1f)  x%.2f\n", c.name, m, best, m / quad);
    }
    std::printf("overlay: %.0f%% of its pixels opaque; %d tiles drawn, %d transparent tiles left out; "
                "%d occluder triangles\n",
                opaqueShare * 100, cockpitStats.tilesDrawn, cockpitStats.tilesSkipped, cockpitStats.occluderTris);
    std::printf("ratio, textured sphere under the overlay / textured quad: unlit %.2f (render scale 1), %.2f (0.5); "
                "lit %.2f (1), %.2f (0.5)\n",
                median(cases[7].ms) / quad, median(cases[8].ms) / quad, median(cases[9].ms) / quad,
                median(cases[11].ms) / quad);
  }
  return 0;
}
