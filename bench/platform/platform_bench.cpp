#include <benchmark/benchmark.h>
#include "framework/animation.h"
#include "framework/form.h"
#include "platform/input_translator.h"
#include "platform/key_map.h"

namespace {

void BM_MapKey(benchmark::State& state) {
  const SDL_Keycode syms[] = {SDLK_z, SDLK_SPACE, SDLK_LEFT, SDLK_F5, SDLK_COMMA, SDLK_KP_3};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::MapKey(syms[i % 6], SDL_SCANCODE_A, KMOD_LSHIFT));
    ++i;
  }
}
BENCHMARK(BM_MapKey);

// Mouse motion over a form of 200 controls: translation, hit testing, enter/leave.
void BM_MouseMotionThroughForm(benchmark::State& state) {
  TForm form;
  form.SetClientSize(1920, 1080);
  for (int i = 0; i < 200; ++i) {
    auto* c = TFmxObject::Make<TRectangle>(&form, &form);
    c->SetBounds(float(i % 20) * 96, float(i / 20) * 108, 90, 100);
  }
  platform::InputTranslator input(form);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  int x = 0;
  for (auto _ : state) {
    e.motion.x = x % 1920;
    e.motion.y = (x * 7) % 1080;
    input.Handle(e);
    x += 13;
  }
}
BENCHMARK(BM_MouseMotionThroughForm);

// One frame's worth of clock time with no animation running: the loop's fixed cost per frame.
void BM_ClockAdvanceOneFrame(benchmark::State& state) {
  TAnimator animator;
  TAnimationClock clock(animator);
  for (auto _ : state) benchmark::DoNotOptimize(clock.Advance(1.0 / 60));
}
BENCHMARK(BM_ClockAdvanceOneFrame);

}  // namespace
