#pragma once
// Mesa does a good deal of one-time work for the first program a process compiles (on llvmpipe
// some 20 ms), kept while a context that compiled lives. GLWarmUp pays it on a thread of its own,
// in a context of its own, while the window presents its first cleared frame, and keeps that
// context until the renderer has compiled its own programs. It shares nothing with the renderer's
// context and draws nothing; where it cannot run it does nothing. (Warming the first draw as well
// saved some 7 ms more on an idle machine but cost more than that on a busy one; left to run on
// until the first frame is shown instead of being joined at the present, a drawing warm-up took
// some 8 ms off the first frame and added as much or more to the window's opening: on two cores
// it only competes with the main thread.)
#include <SDL2/SDL_video.h>
#include <string>
#include <thread>

namespace platform {

class GLWarmUp {
 public:
  // Starts the thread, which makes its context for `window` (whose own context is made and current
  // on the calling thread). TAVRIN_GL_WARM_UP=0 in the environment turns it off.
  explicit GLWarmUp(SDL_Window* window);
  // Joins the thread and deletes its context.
  ~GLWarmUp();
  GLWarmUp(const GLWarmUp&) = delete;
  GLWarmUp& operator=(const GLWarmUp&) = delete;
  // Joins the thread. "" when it compiled, else why it did not ("off", no context...).
  const std::string& Wait();

 private:
  std::thread thread_;
  SDL_GLContext context_ = nullptr;  // made by the thread, no longer current anywhere once joined
  std::string outcome_;
};

}  // namespace platform
