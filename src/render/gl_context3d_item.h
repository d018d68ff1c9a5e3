#pragma once
// The resolved mesh draw shared by the 3D context's source files. Private to the context.
#include "render/gl_context3d.h"
#include "render/shader_codes.h"

namespace render {

// One mesh draw with everything resolved, so it can wait until EndScene.
struct GLContext3D::Item {
  GLMesh* mesh = nullptr;
  glm::mat4 model{1.f};
  SceneMode mode = SceneMode::Lit;
  glm::vec4 diffuse{1}, ambient{0}, emissive{0}, specular{0};
  float shininess = 30;
  GLTexture* tex = nullptr;
  TexFilter filter = TexFilter::Bilinear;
  float opacity = 1;
  bool twoSide = false;
  bool blend = false;
  bool backdrop = false;  // a shell around the eye drawn first: no depth test or writes
  bool ellipsoid = false;  // drawn as the exact ellipsoid within the mesh's bounds (ellipsoid.h)
  float depth = 0;  // eye-space distance of the model origin, for sorting
  unsigned lights = ~0u;  // bit i: lights_[i] can reach a pixel of the mesh
  glm::ivec4 rect{0};  // pixels it can touch (x, y, width, height; GL rows) while depth work waits
};

}  // namespace render
