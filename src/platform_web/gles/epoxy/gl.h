#pragma once
// The renderer's GL header in the browser: WebGL2 is OpenGL ES 3.0, reached through Emscripten's
// GLES3 bindings instead of libepoxy. Names the desktop renderer uses that ES spells differently
// are mapped here, so the renderer's sources stay one for both.
#include <GLES3/gl3.h>

// ES clears depth with a float.
#define glClearDepth(d) glClearDepthf(GLfloat(d))

// The context's version as libepoxy reports it (major * 10 + minor); WebGL2 is ES 3.0.
inline int epoxy_gl_version() { return 30; }
inline bool epoxy_is_desktop_gl() { return false; }

// A query the browser cannot answer from its own copy of the state waits for the GPU process to
// finish everything drawn so far. The canvas asks, every frame, whether the framebuffer it draws
// into is multisampled; for the page's own framebuffer that was fixed when the context was made,
// so it is asked once (a framebuffer of the renderer's own is still asked each time).
inline void tavrin_glGetIntegerv(GLenum pname, GLint* data) {
  if (pname == GL_SAMPLE_BUFFERS) {
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    if (drawFramebuffer == 0) {
      static GLint pageSampleBuffers = -1;
      if (pageSampleBuffers < 0) glGetIntegerv(GL_SAMPLE_BUFFERS, &pageSampleBuffers);
      *data = pageSampleBuffers;
      return;
    }
  }
  glGetIntegerv(pname, data);
}
#define glGetIntegerv tavrin_glGetIntegerv
