#pragma once
// `tavrin --replay FILE`: watches a recording made with --record in a window, at real speed.

namespace app {

struct Options;

// Space pauses and resumes, + and - set the speed (x0.25 to x8); the game itself takes no input.
// At the end the state is the headless replay's: the recording's `dump` prints it, the picture
// stays. Returns the exit status.
int RunReplay(const Options& options);

}  // namespace app
