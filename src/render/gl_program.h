#pragma once
// A linked GLSL program with cached uniform locations.
#include <epoxy/gl.h>
#include <string>
#include <unordered_map>

namespace render {

class GLProgram {
 public:
  GLProgram() = default;
  ~GLProgram();
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;
  // Compiles and links; `defines` ("#define X 1\n"...) go right after each source's #version line.
  // On failure returns false and sets `error` to the driver's log.
  bool Build(const char* name, const char* vertexSrc, const char* fragmentSrc, std::string& error,
             const std::string& defines = {});
  void Use() const { glUseProgram(id_); }
  GLuint Id() const { return id_; }
  // Location of a uniform (-1 when the driver optimised it away), cached by name.
  GLint Loc(const char* name);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locs_;
};

}  // namespace render
