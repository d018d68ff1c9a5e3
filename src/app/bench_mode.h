#pragma once
// `tavrin --bench`: measures, in one run, start-up to the first presented frame against a bare SDL
// program, the frame-rate cap without vsync, and the animation timer's regularity under slow frames.
// Prints figures; judges nothing.

namespace app {
struct Options;

// Returns the exit code (1 when no window can be opened).
int RunBench(const Options& options);

}  // namespace app
