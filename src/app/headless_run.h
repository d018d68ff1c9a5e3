#pragma once
// The headless run: the game's form with no window, no OpenGL and no SDL video, on a clock advanced
// only by the script.

namespace app {
struct Options;

// Builds the game's form, sizes it (default 1920 x 1080) and runs the script. Returns the exit code.
int RunHeadless(const Options& options);

}  // namespace app
