// The reference for start-up time: a bare SDL program that opens a maximised OpenGL 3.3 core window,
// presents one cleared frame, says "presented" on standard output and exits.
#include <SDL2/SDL.h>
#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Rect r{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &r);
  SDL_Window* w = SDL_CreateWindow("bare", r.x, r.y, r.w, r.h, SDL_WINDOW_OPENGL | SDL_WINDOW_MAXIMIZED);
  if (!w) return 1;
  SDL_GLContext c = SDL_GL_CreateContext(w);
  if (!c) return 1;
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned);
  auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
  clearColor(0, 0, 0, 1);
  clear(0x00004000);  // GL_COLOR_BUFFER_BIT
  SDL_GL_SwapWindow(w);
  std::printf("presented\n");
  std::fflush(stdout);
  SDL_GL_DeleteContext(c);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
