#include "platform/gl_warm_up.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr const char* kVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec2 position;\n"
    "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
constexpr const char* kFragment =
    "#version 330 core\n"
    "uniform vec4 colour;\n"
    "out vec4 fragment;\n"
    "void main() { fragment = colour * vec4(gl_FragCoord.xy, 1.0, 1.0); }\n";

GLuint CompileShader(GLenum type, const char* source) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

// One program compiled and linked, then deleted: "" or what failed.
std::string CompileAndLink() {
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertex), fs = CompileShader(GL_FRAGMENT_SHADER, kFragment);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  glDeleteProgram(program);
  return linked ? "" : "the program did not link";
}

}  // namespace

GLWarmUp::GLWarmUp(SDL_Window* window) {
  if (const char* v = std::getenv("TAVRIN_GL_WARM_UP"); v && std::strcmp(v, "0") == 0) {
    outcome_ = "off";
    return;
  }
  // SDL makes a context current with its window (it binds none without one on X11); the thread
  // only compiles, so the window's buffers stay the main thread's.
  thread_ = std::thread([this, window] {
    context_ = SDL_GL_CreateContext(window);
    if (!context_) {
      outcome_ = std::string("no context: ") + SDL_GetError();
      return;
    }
    outcome_ = CompileAndLink();
    SDL_GL_MakeCurrent(window, nullptr);
  });
}

GLWarmUp::~GLWarmUp() {
  Wait();
  if (context_) SDL_GL_DeleteContext(context_);
}

const std::string& GLWarmUp::Wait() {
  if (thread_.joinable()) thread_.join();
  return outcome_;
}

}  // namespace platform
