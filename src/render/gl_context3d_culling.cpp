// The 3D context: what can be left out or drawn more cheaply: meshes outside the view, and a sky
// shell around the eye.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include "render/convex_shell.h"
#include "render/gl_context3d.h"

namespace render {

bool GLContext3D::OutsideView(const GLMesh& mesh, const TMatrix3D& model) const {
  // The corners of the mesh's box in clip space: when all of them lie beyond one side of the view
  // volume, so does the mesh, and drawing it would only cost vertex work and clipping.
  const glm::mat4 m = GLProjection() * view_ * model;
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    glm::vec3 p((i & 1) ? mesh.boundsMax.x : mesh.boundsMin.x, (i & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                (i & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
    glm::vec4 c = m * glm::vec4(p, 1.f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

bool GLContext3D::FillsView(const GLMesh& mesh, const TMatrix3D& model) const {
  if (!mesh.shell.closed) return false;
  // The near plane's corners inside the shell, and all of the shell nearer than the far plane:
  // then every ray of the view meets the shell.
  const glm::mat4 toLocal = glm::inverse(model) * glm::inverse(view_);
  const float aspect = target_.height > 0 ? float(target_.width) / float(target_.height) : 1.f;
  const float ty = near_ * std::tan(glm::radians(fovDeg_) * 0.5f), tx = ty * aspect;
  const float margin = 1e-3f * glm::length(mesh.boundsMax - mesh.boundsMin);
  for (int i = 0; i < 4; ++i) {
    glm::vec4 corner((i & 1) ? tx : -tx, (i & 2) ? ty : -ty, near_, 1.f);
    if (!InsideShell(mesh.shell.planes, glm::vec3(toLocal * corner), margin)) return false;
  }
  const glm::mat4 toEye = view_ * model;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 p((i & 1) ? mesh.boundsMax.x : mesh.boundsMin.x, (i & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                (i & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
    if ((toEye * glm::vec4(p, 1.f)).z >= far_) return false;
  }
  return true;
}

}  // namespace render
