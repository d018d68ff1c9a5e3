/*
 * Runs events, time and drawing as one repeating cycle. Each pass drains the event queue, advances
 * the clock, then renders and presents, so a frame shows the effect of the events polled before
 * it. The pixels per form unit are worked out before the loop and again on a resize; the same
 * value scales the pointer's coordinates and goes to the render hook. A close request is checked
 * after the events and again after the clock, so neither leads to another drawn frame.
 */
#include "platform/main_loop.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <thread>
#include "framework/animation.h"
#include "framework/form.h"
#include "platform/form_scale.h"
#include "platform/frame_pacer.h"
#include "platform/input_translator.h"
#include "platform/stop_signals.h"
#include "platform/window.h"
#include "platform/x11_window_watch.h"

namespace platform {

double NowSeconds() {
  static const double frequency = double(SDL_GetPerformanceFrequency());
  return double(SDL_GetPerformanceCounter()) / frequency;
}

namespace {

// Sizes the form to the drawable and tells the translator how window points map to it; returns
// the pixels a form unit takes.
float FitFormToWindow(Window& window, TForm& form, InputTranslator& input, const LoopOptions& options, float current) {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  window.DrawableSize(dw, dh);
  window.WindowSize(ww, wh);
  if (dw <= 0 || dh <= 0 || options.keepFormSize) return current;  // minimised, or sized by the caller
  const FormFit fit = FitForm(dw, dh, options.minFormWidth, options.minFormHeight);
  form.SetClientSize(fit.width, fit.height);
  const float s = fit.pixelsPerUnit;
  // Form units per window point: a drawable 2000 pixels wide in a window of 1000 points, at 2
  // pixels a unit, gives 2000 / 1000 / 2 = 1. With no window size to divide by, a point counts as
  // one pixel.
  input.SetScale(ww > 0 ? float(dw) / float(ww) / s : 1.f / s, wh > 0 ? float(dh) / float(wh) / s : 1.f / s);
  return s;
}

void SleepFor(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

LoopStats RunMainLoop(Window& window, TForm& form, const LoopHooks& hooks, const LoopOptions& options) {
  InputTranslator input(form);
  float pixelsPerUnit = FitFormToWindow(window, form, input, options, 1.f);
  TAnimationClock clock(TAnimator::Default());
  const double rate = PacingRate(window.RefreshRate());
  FramePacer pacer(1.0 / rate);
  // Waiting on the pacer as well as on vsync would delay a frame twice, so only one of them is
  // used.
  const bool pace = options.pace && !window.Vsync();

  LoopStats stats;
  stats.pacingRate = pace ? rate : 0;
  const double start = NowSeconds();
  double last = start;
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      NoteX11Event(e);
      // An event the hook takes also skips afterEvent and, if it is a resize, the refitting of the
      // form.
      if (hooks.event && hooks.event(e)) continue;
      switch (input.Handle(e)) {
        case InputTranslator::Action::Quit: form.Close(); break;
        case InputTranslator::Action::Resized:
          pixelsPerUnit = FitFormToWindow(window, form, input, options, pixelsPerUnit);
          break;
        case InputTranslator::Action::ToggleFullscreen: {
          const bool was = window.Fullscreen();
          window.ToggleFullscreen();
          // The switch can fail, so the hook is told only when the state really changed.
          if (window.Fullscreen() != was && hooks.fullscreenChanged) hooks.fullscreenChanged(window.Fullscreen());
          break;
        }
        case InputTranslator::Action::ToggleMute:
          if (hooks.toggleMute) hooks.toggleMute();
          break;
        case InputTranslator::Action::None: break;
      }
      if (hooks.afterEvent) hooks.afterEvent(e);
    }
    // A stop signal or a window destroyed under the game closes the form as the close button does;
    // nothing more is drawn into a window that is gone.
    if (StopSignalled() || window.Gone()) form.Close();
    if (form.CloseRequested()) break;

    const double now = NowSeconds();
    if (hooks.advance) {
      hooks.advance(now - last);
    } else if (options.clockRuns) {
      stats.firings += uint64_t(clock.Advance(now - last));
      stats.clockSeconds += now - last;
      stats.longestStep = std::max(stats.longestStep, now - last);
    }
    // Moved on even when the clock stands still, so skipped time never builds up into one large
    // step.
    last = now;
    if (hooks.afterClock) hooks.afterClock(now);
    if (form.CloseRequested()) break;

    if (SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_MINIMIZED) {
      // Nothing to draw, and a swap may not wait: keep the timer going without spinning.
      SleepFor(0.010);
      // The continue below bypasses the time check at the end of the loop, so the limit is tested
      // here too.
      if (options.maxSeconds > 0 && NowSeconds() - start >= options.maxSeconds) break;
      continue;
    }
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    // A failed render leaves before the frame is counted or presented; an empty drawable skips
    // only the drawing.
    if (w > 0 && h > 0 && hooks.render && !hooks.render(w, h, pixelsPerUnit)) break;
    ++stats.frames;
    if (hooks.beforePresent && !hooks.beforePresent(stats.frames)) running = false;
    if (pace) SleepFor(pacer.WaitBeforePresent(NowSeconds()));
    window.Present();
    if (hooks.afterPresent && !hooks.afterPresent(stats.frames)) running = false;
    if (options.maxSeconds > 0 && NowSeconds() - start >= options.maxSeconds) running = false;
  }
  stats.seconds = NowSeconds() - start;
  return stats;
}

}  // namespace platform
