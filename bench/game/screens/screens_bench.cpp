// Measures a menu frame and a space-screen frame of the game at 1920 x 1080 (or --size WxH) and
// prints each as milliseconds and as a ratio to one screen-filling bilinear textured quad drawn in
// the same run. Run it under Xvfb for the software renderer. Reports figures only; it never fails
// on them.
#include <epoxy/gl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "framework/animation.h"
#include "game/entry.h"
#include "game/uMain.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXPlayerPosition.h"
#include "render/gl_canvas.h"
#include "render/render_resources.h"
#include "bench_gl.h"

namespace {

// Median and best of `frames` frames, each finished with glFinish, after three warm-up frames.
std::pair<double, double> Measure(int frames, const std::function<void()>& frame) {
  for (int i = 0; i < 3; ++i) frame();
  glFinish();
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front()};
}

}  // namespace

int main(int argc, char** argv) {
  benchgl::FrameArgs args;
  if (!benchgl::ParseFrameArgs(argc, argv, "screens_bench", args)) return 2;
  const int W = args.width, H = args.height, frames = args.frames;
  benchgl::HiddenGLWindow window("screens_bench", W, H);
  if (!window.Ok()) return 1;
  {
    render::RenderResources res;
    if (std::string err = res.Init(); !err.empty()) {
      std::fprintf(stderr, "screens_bench: %s\n", err.c_str());
      return 1;
    }
    render::GLCanvas canvas(res);
    canvas.SetViewportSize(W, H);
    std::printf("GL renderer: %s; %d x %d, median of %d frames (best in brackets), glFinish per frame\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), W, H, frames);

    std::unique_ptr<TForm> form = game::CreateMainForm({.seed = 1});
    form->SetClientSize(float(W), float(H));
    auto& main = static_cast<TfMain&>(*form);
    // A second into the menu, so its background has brightened.
    for (int i = 0; i < 100; ++i) TAnimator::Default().Fire();

    auto frame = [&](const std::function<void()>& paint) {
      return [&, paint] {
        canvas.BeginFrame(0);
        paint();
        canvas.EndFrame();
        res.EndFrame();
      };
    };
    const auto quadPic = benchgl::Noise(1024, 1024, 1);
    auto quad = Measure(frames, frame([&] {
      canvas.SetMatrix(glm::mat3(1.f));
      canvas.FillRect({0, 0, float(W), float(H)}, 0, 0, TCornerType::Round,
                      TBrush(TBrushKind::Solid, TAlphaColors::Black), 1);
      canvas.DrawBitmap(*quadPic, {0, 0, float(W), float(H)}, 1);
    }));
    // The reference frame fills the window's background first, as every game frame does; this is
    // the textured quad alone, to show what that fill costs.
    auto quadAlone = Measure(frames, frame([&] {
      canvas.SetMatrix(glm::mat3(1.f));
      canvas.DrawBitmap(*quadPic, {0, 0, float(W), float(H)}, 1);
    }));
    auto paintForm = frame([&] { form->PaintWindow(canvas); });
    auto menu = Measure(frames, paintForm);
    // Where the menu's time goes: its full-screen radial background, its rotated title picture.
    const TBrush background = main.recFond->Fill;
    main.recFond->Fill = TBrush(TBrushKind::Solid, TAlphaColors::Black);
    auto menuSolid = Measure(frames, paintForm);
    main.recFond->Fill = background;
    main.Image1->SetVisible(false);
    auto menuNoTitle = Measure(frames, paintForm);
    main.Image1->SetVisible(true);

    main.btnPlayClick(main.btnPlay);
    for (int i = 0; i < 100; ++i) TAnimator::Default().Fire();
    auto space = Measure(frames, paintForm);
    canvas.SetRenderScale(0.5f);  // what --render-scale 0.5 asks for
    auto spaceHalf = Measure(frames, paintForm);
    canvas.SetRenderScale(1.f);
    // Where the space screen's time goes: the sky sphere, the cockpit picture over the view.
    main.sky->Visible = false;
    auto spaceNoSky = Measure(frames, paintForm);
    main.sky->Visible = true;
    const auto cockpit = main.imgTableauBord->Bitmap;
    main.imgTableauBord->Bitmap = nullptr;
    auto spaceNoCockpit = Measure(frames, paintForm);
    main.imgTableauBord->Bitmap = cockpit;

    // The busiest frame: 25 saucers in view with their brackets, 3 bursts, 20 shots in flight, the
    // radar, a saucer's hit flash and the red flash of a hit on the ship. Time stands still.
    main.NVXPlayerPosition->Position = {0, 0, 50};
    main.NVXPlayerPosition->RotationAngle.Y = 0;
    int n = 0;
    for (TFmxObject* o : main.dmyEnnemis->Children()) {
      auto* saucer = dynamic_cast<TControl3D*>(o);
      if (!saucer) continue;
      for (TFmxObject* c : o->Children())
        if (auto* patrol = dynamic_cast<TAnimation*>(c)) patrol->StopAtCurrent();
      saucer->Visible = true;
      saucer->Position = {float(n % 5 - 2) * 6, float(n / 5 - 2) * 3, 50 - 25 - float(n % 3) * 5};
      ++n;
    }
    for (int i = 0; i < 20; ++i) {
      TTir t;
      t.portee = 60;
      t.vitesse = 1.5f;
      t.positionDepart = {float(i % 5 - 2) * 1.5f, float(i / 5 - 2), 50 - 2 - float(i)};
      t.direction = {0, 0, -1.5f};
      t.projectile = TFmxObject::Make<TSphere>(nullptr, main.hSol);
      t.projectile->SetSize(0.2f, 0.2f, 0.2f);
      t.projectile->MaterialSource = main.cmsBalle;
      t.projectile->Position = t.positionDepart;
      main.listeBalles->push_back(t);
    }
    for (int i = 0; i < 3; ++i)
      main.effects.OnGameEvent({.kind = game::EventKind::SaucerDestroyed, .position = {float(i - 1) * 5, 1, 35}});
    main.effects.OnGameEvent({.kind = game::EventKind::SaucerHit, .position = {3, -1, 30}});
    main.effects.OnGameEvent({.kind = game::EventKind::ShipHit, .value = 10});
    auto busiest = Measure(frames, paintForm);
    // Where the busiest frame's time goes: the same scene with no timed effect showing.
    main.effects.Clear();
    auto busiestNoEffects = Measure(frames, paintForm);

    auto row = [&](const char* name, std::pair<double, double> r) {
      std::printf("  %-52s %7.1f ms  (%5.1f)  x%.2f\n", name, r.first, r.second, r.first / quad.first);
    };
    std::printf("frame                                                   median    best    vs quad\n");
    row("one screen-filling bilinear textured quad", quad);
    row("  the quad alone, without the background fill", quadAlone);
    row("menu (target <= x1.20)", menu);
    row("  the same with a solid black background", menuSolid);
    row("  the same without the title picture", menuNoTitle);
    row("space screen, 3D view at render scale 1 (target <= x1.30)", space);
    row("space screen, 3D view at render scale 0.5", spaceHalf);
    row("  at render scale 1 without the sky", spaceNoSky);
    row("  at render scale 1 without the cockpit picture", spaceNoCockpit);
    row("busiest space frame: 25 saucers, 3 bursts, 20 shots (target <= x1.50)", busiest);
    row("  the same without bursts, hit flash and red edge flash", busiestNoEffects);
  }
  TAnimator::Default().Reset();
  return 0;
}
