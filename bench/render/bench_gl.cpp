/*
 * Reads a frame benchmark's command line, opens the hidden window its GL calls need, and makes
 * seeded noise pictures. A caller parses first, since the window takes its size from the parsed
 * arguments, then checks Ok() before any drawing. Failures are printed to standard error and
 * reported by a return value or Ok(), not thrown.
 */
#include "bench_gl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace benchgl {

bool ParseFrameArgs(int argc, char** argv, const char* program, FrameArgs& args) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &args.width, &args.height) != 2 || args.width <= 0 || args.height <= 0) {
        std::fprintf(stderr, "%s: --size wants WxH\n", program);
        return false;
      }
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      // Text that is not a number reads as 0 and becomes 1, so the median and best taken over the
      // timed frames have at least one value to work on.
      args.frames = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) {
      args.saveDir = argv[++i];
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      args.only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--size WxH] [--frames N] [--save DIR] [--only WORD]\n", program);
      return false;
    }
  }
  return true;
}

HiddenGLWindow::HiddenGLWindow(const char* program, int width, int height) {
  if (const char* display = std::getenv("DISPLAY"); !display || !*display) {
    std::fprintf(stderr, "%s: no X display (DISPLAY is not set); run it under Xvfb\n", program);
    return;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: %s\n", program, SDL_GetError());
    return;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(program, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
  // The window is kept when only the context failed; the destructor still destroys it.
  if (!context_) std::fprintf(stderr, "%s: no OpenGL 3.3 core context: %s\n", program, SDL_GetError());
}

HiddenGLWindow::~HiddenGLWindow() {
  // The context goes before the window it was made for, and SDL_Quit comes last.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// The same seed gives the same picture on each run, because the standard fixes the sequence of
// mt19937.
std::shared_ptr<TBitmap> Noise(int w, int h, unsigned seed) {
  auto bmp = std::make_shared<TBitmap>(w, h);
  std::mt19937 rng(seed);
  uint8_t* p = bmp->MapWrite();
  for (int i = 0; i < w * h; ++i) {
    const uint32_t v = rng();
    p[i * 4 + 0] = uint8_t(v);
    p[i * 4 + 1] = uint8_t(v >> 8);
    p[i * 4 + 2] = uint8_t(v >> 16);
    p[i * 4 + 3] = 255;
  }
  return bmp;
}

}  // namespace benchgl
