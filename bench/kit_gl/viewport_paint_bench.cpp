// A paint of an 800 x 600 viewport with two views against the same paint with none, on whatever
// GL the display offers (Mesa's software renderer under Xvfb). Scene: the built-in 256 x 256
// terrain, lit, with a few spheres. Each iteration paints one frame and waits for the GPU. Real
// time is what counts: a software renderer rasterises on threads of its own.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <cstdlib>
#include <memory>
#include <string>
#include "framework/form.h"
#include "framework/material.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXResources.h"
#include "kit/NVXViewport3D.h"
#include "render/renderer.h"

namespace {

// The hidden window and renderer, made once.
struct TGL {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<render::Renderer> renderer;
  std::string error;
  TGL() {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d || SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = "no X display: run under Xvfb";
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
      error = "no OpenGL 3.3 core context";
      return;
    }
    SDL_GL_MakeCurrent(window, context);
    renderer = std::make_unique<render::Renderer>();
    if (!renderer->Init(error)) renderer.reset();
  }
};

TGL& GL() {
  static TGL gl;
  return gl;
}

void BM_PaintViewport800x600(benchmark::State& state) {
  TGL& gl = GL();
  if (!gl.renderer) {
    state.SkipWithError(gl.error.c_str());
    return;
  }
  const int views = int(state.range(0));
  const int samples = int(state.range(1));
  TForm form;
  form.SetClientSize(800, 600);
  auto* vp = TFmxObject::Make<TNVXViewport3D>(&form, &form, "vp");
  vp->SetViewSamples(samples);
  vp->SetAlign(TAlignLayout::Client);
  vp->Color = 0xFF8DB4E2;
  vp->SetBackgroundColor(0xFF8DB4E2);
  TLightMaterialSource ground, ball;
  ball.Diffuse = 0xFFC04040;
  TFmxObject::Make<TLight>(&form, vp, "sun")->Position = {-20, -60, -20};
  auto* terrain = TFmxObject::Make<TNVXHeightmap>(&form, vp, "terrain");
  terrain->SetSize(60, 8, 60);
  terrain->MaterialSource = &ground;
  terrain->loadHeightmapFromResource(NVXResources::kDefaultHeightmap);
  for (int k = 0; k < 8; ++k) {
    auto* s = TFmxObject::Make<TSphere>(&form, vp);
    s->Position = {-14.f + 4 * k, -8, 0};
    s->SetSize(2, 2, 2);
    s->MaterialSource = &ball;
  }
  vp->DesignCamera()->Position = {0, -25, -45};
  vp->DesignCamera()->RotationAngle.X = -25;
  TCamera* cams[2];
  for (int k = 0; k < 2; ++k) {
    cams[k] = TFmxObject::Make<TCamera>(&form, vp);
    cams[k]->Position = {k ? 40.f : -40.f, -30, -40};
    cams[k]->Target = terrain;
  }
  for (int k = 0; k < views; ++k) vp->DoAddView(cams[k]);
  for (auto _ : state) {
    const std::string err = gl.renderer->RenderFrame(form, 800, 600, 1.f);
    if (!err.empty()) {
      state.SkipWithError(err.c_str());
      break;
    }
    glFinish();
  }
  vp->DoClearListView();
  state.SetLabel(views ? std::to_string(views) + " views, " + std::to_string(samples) + " samples" : "no view");
}
// Args: number of views, samples per pixel of the views' target (4 as the viewport makes it).
BENCHMARK(BM_PaintViewport800x600)->Args({0, 4})->Args({2, 4})->Args({2, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
