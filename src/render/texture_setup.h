#pragma once
// The settings shared by the renderer's own textures (pictures, glyph pages, halos, off-screen
// targets): one level, clamped at its edges, and the GPU's size limit.
#include <epoxy/gl.h>

namespace render {

// The bound 2D texture: a single level, clamped at its edges, sampled with `filter` (GL_NEAREST or
// GL_LINEAR) when shrunk and when enlarged.
inline void SetSingleLevelSampling(GLenum filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(filter));
}

// The largest texture side the GPU takes (asked once).
inline GLint MaxTextureSize() {
  static GLint size = 0;
  if (size == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

}  // namespace render
