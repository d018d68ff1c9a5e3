#pragma once
// The windowed main loop: events to the form, the animation timer fired every 10 ms of real time
// from one clock (fixed step, catch-up capped), one rendered frame per iteration, presented with
// vsync or paced to the display's refresh rate.
#include <SDL2/SDL_events.h>
#include <cstdint>
#include <functional>

class TForm;

namespace platform {

class Window;

struct LoopHooks {
  // Sees each event first; true keeps it from the form (gamepads, a viewer's own keys).
  std::function<bool(const SDL_Event& event)> event;
  // Given the real time since the last iteration instead of the loop's clock (which then does not
  // run): a viewer that fires the timer itself.
  std::function<void(double seconds)> advance;
  // Draws the form into the back buffer (drawable size in pixels, and how many pixels a form unit
  // takes); false ends the loop at once.
  std::function<bool(int pixelWidth, int pixelHeight, float pixelsPerUnit)> render;
  // After frame `frame` (1-based) is drawn, before it is presented; false ends the loop after it.
  std::function<bool(uint64_t frame)> beforePresent;
  // After frame `frame` is presented; false ends the loop.
  std::function<bool(uint64_t frame)> afterPresent;
  // After the form has handled an input event (the sound of the menu follows the pointer).
  std::function<void(const SDL_Event& e)> afterEvent;
  // Once an iteration, right after the animation clock has fired: what the tick raised is played
  // at once, not a frame later.
  std::function<void(double now)> afterClock;
  // The player pressed M.
  std::function<void()> toggleMute;
  // The player pressed F11 and the window went in or out of fullscreen (`on`: it is now).
  std::function<void(bool on)> fullscreenChanged;
};

struct LoopOptions {
  bool clockRuns = true;     // false: time stands still (screenshots show exactly the scripted state)
  bool pace = true;          // without vsync, wait so frames come at the refresh rate
  double maxSeconds = 0;     // > 0: end after this much real time (measurements)
  // The form's smallest client size in form units (0: none); a smaller window shows it scaled down.
  float minFormWidth = 0, minFormHeight = 0;
  // The form keeps the size it has (a replay's recorded size) whatever the window's; the caller
  // draws it to fit.
  bool keepFormSize = false;
};

struct LoopStats {
  uint64_t frames = 0;
  uint64_t firings = 0;      // animation timer firings made by the loop's clock
  double seconds = 0;        // real time spent in the loop
  double pacingRate = 0;     // Hz the frames were capped to (0 with vsync)
  double clockSeconds = 0;   // real time handed to the animation clock
  double longestStep = 0;    // the longest time handed to it at once (the slowest frame)
};

// Seconds from SDL's high-resolution counter (arbitrary origin).
double NowSeconds();

// Runs until the window is closed, the form asks to close, a hook says stop or maxSeconds pass.
LoopStats RunMainLoop(Window& window, TForm& form, const LoopHooks& hooks, const LoopOptions& options = {});

}  // namespace platform
