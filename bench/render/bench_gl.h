#pragma once
// What the frame benchmarks share: their command line, a hidden window with a GL 3.3 core context
// at the measured size, and the noise picture their reference textured quad shows.
#include <SDL2/SDL.h>
#include <memory>
#include <string>
#include "framework/bitmap.h"

namespace benchgl {

struct FrameArgs {
  int width = 1920, height = 1080, frames = 15;
  std::string saveDir;  // where to write a picture of each timed frame ("": none)
  std::string only;     // time only the groups of frames whose title holds this ("": all)
};
// Reads --size WxH, --frames N, --save DIR and --only WORD; on anything else prints why for `program` and
// returns false.
bool ParseFrameArgs(int argc, char** argv, const char* program, FrameArgs& args);

// A hidden window of the given size with a current GL 3.3 core context and a depth buffer.
class HiddenGLWindow {
 public:
  // On failure prints why for `program`; Ok() is then false.
  HiddenGLWindow(const char* program, int width, int height);
  ~HiddenGLWindow();
  HiddenGLWindow(const HiddenGLWindow&) = delete;
  HiddenGLWindow& operator=(const HiddenGLWindow&) = delete;
  bool Ok() const { return context_ != nullptr; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// An opaque picture of random colours (seeded): no two neighbouring texels alike.
std::shared_ptr<TBitmap> Noise(int w, int h, unsigned seed);

}  // namespace benchgl
