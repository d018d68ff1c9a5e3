/*
 * Opens the window and its context once, on the first call to HiddenWindowError, and keeps the
 * outcome as text. Setup stops at the first step that fails, so each later step can count on the
 * ones before it.
 */
#include "hidden_gl_window.h"

#include <SDL2/SDL.h>
#include <cstdlib>

namespace testgl {

namespace {
struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string error;
  Window() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      error = "no X display (DISPLAY is not set): run these tests under Xvfb";
      return;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("SDL could not open the display: ") + SDL_GetError();
      return;
    }
    // SDL reads these attributes while it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("tavrin tests", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowWidth,
                              kWindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
      error = std::string("no GL window: ") + SDL_GetError();
      return;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
      error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
      return;
    }
    SDL_GL_MakeCurrent(window, context);
  }
};
Window& TheWindow() {
  // The constructor runs on the first call only, so a failure is remembered and not retried.
  static Window w;
  return w;
}
}  // namespace

const std::string& HiddenWindowError() { return TheWindow().error; }

}  // namespace testgl
