// Measures a menu frame, a space-screen frame and the busiest space frame of the game at
// 1920 x 1080 (or --size WxH), with the same frames less one piece or another to show where the time
// goes, and prints each as milliseconds and as a ratio to one screen-filling bilinear textured quad
// timed in turn with them; also the processor time the frame took in all threads of the process,
// which another program's load on the machine does not stretch. --save DIR writes a picture of
// each frame, to compare them by pixels before and after a change; --only WORD times only the groups
// whose title holds WORD (--only busiest). Run it under Xvfb for the
// software renderer. Reports figures only; it never fails on them.
#include <epoxy/gl.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "framework/animation.h"
#include "game/effects_overlay.h"
#include "game/entry.h"
#include "game/uMain.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXPlayerPosition.h"
#include "render/gl_canvas.h"
#include "render/render_resources.h"
#include "render/renderer.h"
#include "bench_gl.h"

namespace {

// A frame to time: `on` sets the scene up for it, `paint` draws it, `off` puts the scene back.
struct Case {
  const char* name;
  std::function<void()> paint, on = [] {}, off = [] {};
  double median = 0, best = 0, cpu = 0;  // cpu: median processor time of the whole process
};

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Median and best of `frames` frames of each case, each finished with glFinish, after three warm-up
// rounds. The cases take turns frame by frame, so a load on the machine that comes and goes during
// the run weighs on all of them alike and their ratios hold.
void Measure(int frames, std::vector<Case>& cases) {
  std::vector<std::vector<double>> ms(cases.size()), cpu(cases.size());
  for (int i = -3; i < frames; ++i)
    for (size_t k = 0; k < cases.size(); ++k) {
      cases[k].on();
      glFinish();
      const double c0 = CpuMs();
      auto t0 = std::chrono::steady_clock::now();
      cases[k].paint();
      glFinish();
      const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      const double c = CpuMs() - c0;
      cases[k].off();
      if (i >= 0) {
        ms[k].push_back(t);
        cpu[k].push_back(c);
      }
    }
  for (size_t k = 0; k < cases.size(); ++k) {
    std::sort(ms[k].begin(), ms[k].end());
    cases[k].median = ms[k][ms[k].size() / 2];
    cases[k].best = ms[k].front();
    std::sort(cpu[k].begin(), cpu[k].end());
    cases[k].cpu = cpu[k][cpu[k].size() / 2];
  }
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
    // The reference frame fills the window's background first, as every game frame does.
    auto quad = frame([&] {
      canvas.SetMatrix(glm::mat3(1.f));
      canvas.FillRect({0, 0, float(W), float(H)}, 0, 0, TCornerType::Round,
                      TBrush(TBrushKind::Solid, TAlphaColors::Black), 1);
      canvas.DrawBitmap(*quadPic, {0, 0, float(W), float(H)}, 1);
    });
    auto paintForm = frame([&] { form->PaintWindow(canvas); });
    std::printf("frame                                                   median    best    vs quad\n");
    // Each group is timed with its own reference quad, and its ratios are to that quad.
    // A picture of what a case draws, to compare the frames by pixels before and after a change.
    int saved = 0;
    auto save = [&](Case& c) {
      c.on();
      c.paint();
      std::vector<uint8_t> px(size_t(W) * H * 4);
      glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      c.off();
      TBitmap bmp(W, H);
      uint8_t* dst = bmp.MapWrite();
      for (int y = 0; y < H; ++y)  // GL's rows run upwards
        std::copy_n(px.data() + size_t(H - 1 - y) * W * 4, size_t(W) * 4, dst + size_t(y) * W * 4);
      char name[32];
      std::snprintf(name, sizeof name, "/frame-%02d.png", ++saved);
      std::string error;
      if (!render::WritePng(args.saveDir + name, bmp, error)) std::fprintf(stderr, "screens_bench: %s\n", error.c_str());
      std::printf("  (saved as %s%s)\n", args.saveDir.c_str(), name);
    };
    auto report = [&](const char* title, std::vector<Case>& cases) {
      if (std::string(title).find(args.only) == std::string::npos) return;
      cases.insert(cases.begin(), Case{"one screen-filling bilinear textured quad", quad});
      Measure(frames, cases);
      std::printf("%s\n", title);
      for (Case& c : cases) {
        std::printf("  %-52s %7.1f ms  (%5.1f)  x%.2f   cpu %6.1f ms x%.2f\n", c.name, c.median, c.best,
                    c.median / cases[0].median, c.cpu, c.cpu / cases[0].cpu);
        if (!args.saveDir.empty()) save(c);
      }
    };

    // Where the menu's time goes: its full-screen radial background, its rotated title picture.
    const TBrush background = main.recFond->Fill;
    std::vector<Case> menu = {
        {"the quad alone, without the background fill", frame([&] {
           canvas.SetMatrix(glm::mat3(1.f));
           canvas.DrawBitmap(*quadPic, {0, 0, float(W), float(H)}, 1);
         })},
        {"menu (target <= x1.20)", paintForm},
        {"  the same with a solid black background", paintForm,
         [&] { main.recFond->Fill = TBrush(TBrushKind::Solid, TAlphaColors::Black); },
         [&] { main.recFond->Fill = background; }},
        {"  the same without the title picture", paintForm, [&] { main.Image1->SetVisible(false); },
         [&] { main.Image1->SetVisible(true); }},
    };
    report("The menu, a second in", menu);

    main.btnPlayClick(main.btnPlay);
    for (int i = 0; i < 100; ++i) TAnimator::Default().Fire();
    // The two effects layers, found by their kind, to time each on its own.
    TControl *worldLayer = nullptr, *cockpitLayer = nullptr;
    std::function<void(TFmxObject*)> find = [&](TFmxObject* o) {
      if (auto* l = dynamic_cast<game::WorldEffectsLayer*>(o)) worldLayer = l;
      if (auto* l = dynamic_cast<game::CockpitEffectsLayer*>(o)) cockpitLayer = l;
      for (TFmxObject* c : o->Children()) find(c);
    };
    find(form.get());
    auto hide = [](TControl* c) { return [c] { if (c) c->SetVisible(false); }; };
    auto show = [](TControl* c) { return [c] { if (c) c->SetVisible(true); }; };
    // Where the space screen's time goes: the sky sphere, the cockpit picture over the view.
    const auto cockpit = main.imgTableauBord->Bitmap;
    std::vector<Case> space = {
        {"space screen, 3D view at render scale 1 (target <= x1.30)", paintForm},
        {"space screen, 3D view at render scale 0.5", paintForm, [&] { canvas.SetRenderScale(0.5f); },
         [&] { canvas.SetRenderScale(1.f); }},
        {"  at render scale 1 without the sky", paintForm, [&] { main.sky->Visible = false; },
         [&] { main.sky->Visible = true; }},
        {"  at render scale 1 without the cockpit picture", paintForm,
         [&] { main.imgTableauBord->Bitmap = nullptr; }, [&] { main.imgTableauBord->Bitmap = cockpit; }},
    };
    space.push_back({"  at render scale 1 without the effects layers (radar, brackets)", paintForm,
                     [&] { hide(worldLayer)(); hide(cockpitLayer)(); },
                     [&] { show(worldLayer)(); show(cockpitLayer)(); }});
    space.push_back({"  at render scale 1 with the canvas's batching off", paintForm, [&] { canvas.SetBatching(false); },
                     [&] { canvas.SetBatching(true); }});
    // What the 3D view's meshes cost: a rasteriser in software pays for every small triangle.
    const std::vector<TControl3D*> globes = {main.star, main.planeteGrise, main.planetBlue, main.anneauPlanete,
                                             main.redPlanet};
    space.push_back({"  at render scale 1 without the star and the planets", paintForm,
                     [&] {
                       for (TControl3D* g : globes) g->Visible = false;
                     },
                     [&] {
                       for (TControl3D* g : globes) g->Visible = true;
                     }});
    // The star alone, a textured sphere some 320 pixels across at 1920 x 1080: made fully transparent
    // rather than hidden, so that the light inside it still shines on the rest.
    space.push_back({"  at render scale 1 without the star", paintForm, [&] { main.star->Opacity = 0; },
                     [&] { main.star->Opacity = 1; }});
    report("The space screen at the start of a game", space);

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
    // The timed effects showing: bursts, the saucer's hit flash, the ship's red edge flash.
    auto effects = [&](bool bursts, bool hit, bool shipHit) {
      return [&main, bursts, hit, shipHit] {
        main.effects.Clear();
        for (int i = 0; bursts && i < 3; ++i)
          main.effects.OnGameEvent({.kind = game::EventKind::SaucerDestroyed, .position = {float(i - 1) * 5, 1, 35}});
        if (hit) main.effects.OnGameEvent({.kind = game::EventKind::SaucerHit, .position = {3, -1, 30}});
        if (shipHit) main.effects.OnGameEvent({.kind = game::EventKind::ShipHit, .value = 10});
      };
    };
    const auto all = effects(true, true, true);
    int32_t shieldBefore = main.shield;  // put back after the low-shield case
    std::vector<Case> busiest = {
        {"busiest space frame: 25 saucers, 3 bursts, 20 shots (target <= x1.50)", paintForm, all},
        {"  the same without bursts, hit flash and red edge flash", paintForm, effects(false, false, false)},
        {"  the same with the low-shield vignette as well", paintForm,
         [&] {
           all();
           shieldBefore = main.shield;
           main.shield = 15;
         },
         [&] { main.shield = shieldBefore; }},
        {"  the same without the 3 bursts", paintForm, effects(false, true, true)},
        {"  the same without the red edge flash", paintForm, effects(true, true, false)},
        {"  the same without the world layer (bursts, brackets)", paintForm,
         [&] { all(); hide(worldLayer)(); }, show(worldLayer)},
        {"  the same without the cockpit layer (edge flash, radar)", paintForm,
         [&] { all(); hide(cockpitLayer)(); }, show(cockpitLayer)},
        {"  the same without either effects layer", paintForm,
         [&] { all(); hide(worldLayer)(); hide(cockpitLayer)(); },
         [&] { show(worldLayer)(); show(cockpitLayer)(); }},
    };
    auto saucers = [&](bool visible) {
      for (TFmxObject* o : main.dmyEnnemis->Children())
        if (auto* c = dynamic_cast<TControl3D*>(o)) c->Visible = visible;
    };
    busiest.push_back({"  the same without either layer and the saucers", paintForm,
                       [&] {
                         all();
                         hide(worldLayer)();
                         hide(cockpitLayer)();
                         saucers(false);
                       },
                       [&] {
                         show(worldLayer)();
                         show(cockpitLayer)();
                         saucers(true);
                       }});
    busiest.push_back({"  the same without either layer, the saucers and the shots", paintForm,
                       [&] {
                         all();
                         hide(worldLayer)();
                         hide(cockpitLayer)();
                         saucers(false);
                         for (TTir& t : *main.listeBalles) t.projectile->Visible = false;
                       },
                       [&] {
                         show(worldLayer)();
                         show(cockpitLayer)();
                         saucers(true);
                         for (TTir& t : *main.listeBalles) t.projectile->Visible = true;
                       }});
    busiest.push_back({"  all of it with the canvas's batching off", paintForm,
                       [&] {
                         all();
                         canvas.SetBatching(false);
                       },
                       [&] { canvas.SetBatching(true); }});
    busiest.push_back({"  all of it with the canvas's gradient meshes off", paintForm,
                       [&] {
                         all();
                         canvas.SetGradientMeshes(false);
                       },
                       [&] { canvas.SetGradientMeshes(true); }});
    busiest.push_back({"  all of it with the spheres drawn as their triangles", paintForm,
                       [&] {
                         all();
                         canvas.SetExactEllipsoids(false);
                       },
                       [&] { canvas.SetExactEllipsoids(true); }});
    report("The busiest space frame", busiest);
    all();
    paintForm();
    std::printf("the busiest frame's canvas draws: %d, and %d more joined to them\n", canvas.LastStats().commands,
                canvas.LastStats().joined);
  }
  TAnimator::Default().Reset();
  return 0;
}
