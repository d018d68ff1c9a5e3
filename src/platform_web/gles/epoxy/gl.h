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
