/*
 * Gives each vertex used by a triangle a half-space from its normal and its triangles' corners,
 * then tests a light against all of them. For a flat triangle at z = 0 with normals +Z, w is 0: a
 * light at z = -1 passes with margin 0.5.
 */
#include "render/dark_lights.h"

#include <algorithm>
#include <limits>

namespace render {

std::vector<glm::vec4> DarkPlanes(const TMeshData& mesh) {
  const auto& v = mesh.Vertices;
  const auto& idx = mesh.Indices;
  std::vector<glm::vec3> n(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    float len = glm::length(v[i].Normal);
    // Written as a negation so that a NaN length is refused too.
    if (!(len > 1e-12f)) return {};
    n[i] = v[i].Normal / len;
  }
  // For each vertex, the lowest of dot(n, p) over the corners of every triangle it belongs to.
  std::vector<float> w(v.size(), std::numeric_limits<float>::infinity());
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const uint32_t k[3] = {idx[t], idx[t + 1], idx[t + 2]};
    if (k[0] >= v.size() || k[1] >= v.size() || k[2] >= v.size()) return {};
    for (uint32_t a : k)
      for (uint32_t b : k) w[a] = std::min(w[a], glm::dot(n[a], v[b].Position));
  }
  std::vector<glm::vec4> planes;
  // A vertex in no triangle still has infinity and is skipped; a mesh without triangles thus
  // yields no planes, and LeavesDark says false.
  for (size_t i = 0; i < v.size(); ++i)
    if (w[i] != std::numeric_limits<float>::infinity()) planes.emplace_back(n[i], w[i]);
  return planes;
}

bool LeavesDark(const std::vector<glm::vec4>& planes, glm::vec3 p, float margin) {
  if (planes.empty()) return false;
  return std::all_of(planes.begin(), planes.end(),
                     [&](const glm::vec4& pl) { return glm::dot(glm::vec3(pl), p) < pl.w - margin; });
}

}  // namespace render
