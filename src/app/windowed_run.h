#pragma once
// The windowed run: the game (or the test scene) in a real window with OpenGL, an optional script
// played into it first, an optional screenshot.

namespace app {
struct Options;

// Returns the exit code: 0, 1 on a run-time error (no display, no GL 3.3, screenshot not written),
// 2 on a bad script line.
int RunWindowed(const Options& options);

}  // namespace app
