/*
 * Turns a vertex and a fragment source into one linked program and remembers where its uniforms
 * are. Build sends both stages through Compile, links them and keeps the id only on success; Loc
 * then asks the driver once per name. The GL context must be current throughout, the destructor
 * included.
 */
#include "render/gl_program.h"

#include "render/shader_dialect.h"

namespace render {

namespace {
GLuint Compile(GLenum type, const char* src, const std::string& defines, std::string& log) {
  // The #version line must stay first.
#ifdef TAVRIN_GLES
  std::string text = ToGlslEs300(src);
  // The ES version line is followed by its precision lines.
  size_t eol = text.find("sampler2D;\n");
  // The match is 11 characters long, so adding 10 lands on its newline, as the fallback search
  // does.
  eol = eol == std::string::npos ? text.find('\n') : eol + 10;
#else
  std::string text = src;
  size_t eol = text.find('\n');
#endif
  text.insert(eol == std::string::npos ? text.size() : eol + 1, defines);
  const char* p = text.c_str();
  GLuint sh = glCreateShader(type);
  glShaderSource(sh, 1, &p, nullptr);
  glCompileShader(sh);
  GLint ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[4096];
    glGetShaderInfoLog(sh, sizeof buf, nullptr, buf);
    log = buf;
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}
}  // namespace

GLProgram::~GLProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GLProgram::Build(const char* name, const char* vertexSrc, const char* fragmentSrc, std::string& error,
                      const std::string& defines) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSrc, defines, log);
  if (!vs) {
    error = std::string("vertex shader '") + name + "': " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSrc, defines, log);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string("fragment shader '") + name + "': " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // While attached, the shaders are only marked for deletion; GL frees them along with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[4096];
    glGetProgramInfoLog(id_, sizeof buf, nullptr, buf);
    error = std::string("program '") + name + "': " + buf;
    glDeleteProgram(id_);
    // Zero keeps the destructor from deleting the program again.
    id_ = 0;
    return false;
  }
  return true;
}

// Call only after Build: answers are never dropped, and a -1 is cached like any other.
GLint GLProgram::Loc(const char* name) {
  auto it = locs_.find(name);
  if (it != locs_.end()) return it->second;
  GLint l = glGetUniformLocation(id_, name);
  locs_.emplace(name, l);
  return l;
}

}  // namespace render
