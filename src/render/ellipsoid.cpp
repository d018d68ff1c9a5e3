#include "render/ellipsoid.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace render {

bool IsFineEllipsoid(const TMeshData& mesh, float faceDepth) {
  if (mesh.Vertices.size() < 4 || mesh.Indices.size() < 12) return false;
  glm::vec3 lo, hi;
  mesh.Bounds(lo, hi);
  const glm::vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  if (h.x <= 0 || h.y <= 0 || h.z <= 0) return false;
  for (const TMeshVertex& v : mesh.Vertices) {
    const glm::vec3 u = (v.Position - c) / h;  // on the unit sphere when on the ellipsoid
    if (std::abs(glm::length(u) - 1.f) > 1e-3f) return false;
    // The ellipsoid's normal there (the gradient of |u|^2 in mesh space).
    const glm::vec3 n = glm::normalize(u / h);
    const float len = glm::length(v.Normal);
    if (len <= 0 || glm::dot(v.Normal / len, n) < 0.999f) return false;
  }
  // No face centre deep inside the ellipsoid.
  auto key = [&](uint32_t i) { return mesh.Vertices[i].Position; };
  size_t faces = 0;
  for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
    const uint32_t a = mesh.Indices[i], b = mesh.Indices[i + 1], d = mesh.Indices[i + 2];
    if (a >= mesh.Vertices.size() || b >= mesh.Vertices.size() || d >= mesh.Vertices.size()) return false;
    const glm::vec3 centre = (key(a) + key(b) + key(d)) / 3.f;
    if (glm::length((centre - c) / h) < 1.f - faceDepth) return false;
    ++faces;
  }
  return faces >= 4;
}

bool HasSphereTexCoords(const TMeshData& mesh) {
  if (mesh.Vertices.empty()) return false;
  glm::vec3 lo, hi;
  mesh.Bounds(lo, hi);
  const glm::vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  if (h.x <= 0 || h.y <= 0 || h.z <= 0) return false;
  constexpr float kPi = 3.14159265f, kTolerance = 2e-3f;
  for (const TMeshVertex& v : mesh.Vertices) {
    const glm::vec3 u = glm::normalize((v.Position - c) / h);
    if (std::abs(v.TexCoord.y - (0.5f - std::asin(std::clamp(u.y, -1.f, 1.f)) / kPi)) > kTolerance) return false;
    if (std::abs(u.y) > 0.9999f) continue;  // at a pole every longitude is right
    float along = std::atan2(u.x, u.z) / (2 * kPi);
    if (along < 0) along += 1;
    // The seam's column comes twice, at 0 and at 1.
    const float off = std::abs(v.TexCoord.x - along);
    if (std::min(off, std::abs(off - 1.f)) > kTolerance) return false;
  }
  return true;
}

}  // namespace render
