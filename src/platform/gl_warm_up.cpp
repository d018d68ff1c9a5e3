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

// One program compiled and one triangle drawn into a small texture of the thread's own; "" or what
// failed. Every object is deleted again.
std::string CompileAndDraw() {
  GLuint texture = 0, framebuffer = 0, array = 0, buffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertex), fs = CompileShader(GL_FRAGMENT_SHADER, kFragment);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  std::string outcome;
  if (!linked) {
    outcome = "the program did not link";
  } else if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    outcome = "no framebuffer to draw into";
  } else {
    const float corners[] = {-1.f, -1.f, 3.f, -1.f, -1.f, 3.f};
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glViewport(0, 0, 8, 8);
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "colour"), 0.1f, 0.2f, 0.3f, 1.f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();  // the draw's code is generated and run now, not when the context goes
  }
  glUseProgram(0);
  glDeleteProgram(program);
  glDeleteBuffers(1, &buffer);
  glDeleteVertexArrays(1, &array);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  return outcome;
}

}  // namespace

GLWarmUp::GLWarmUp(SDL_Window* window) {
  if (const char* v = std::getenv("TAVRIN_GL_WARM_UP"); v && std::strcmp(v, "0") == 0) {
    outcome_ = "off";
    return;
  }
  // SDL makes a context current with its window (it binds none without one on X11); the thread's
  // draws go only into its own framebuffer, so the window's buffers stay the main thread's.
  thread_ = std::thread([this, window] {
    context_ = SDL_GL_CreateContext(window);
    if (!context_) {
      outcome_ = std::string("no context: ") + SDL_GetError();
      return;
    }
    outcome_ = CompileAndDraw();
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
