/*
 * Builds one inward plane per usable triangle and gives up with an empty shell as soon as a vertex
 * lies outside one of them. Edges are counted along the way to decide whether the surface is
 * closed. InsideShell then tests points against those planes.
 */
#include "render/convex_shell.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace render {

ConvexShell ConvexShellOf(const TMeshData& mesh, size_t maxTriangles) {
  const auto& v = mesh.Vertices;
  const auto& idx = mesh.Indices;
  if (v.empty() || idx.size() < 3 || idx.size() / 3 > maxTriangles) return {};
  glm::vec3 lo = v[0].Position, hi = v[0].Position;
  for (const TMeshVertex& x : v) {
    lo = glm::min(lo, x.Position);
    hi = glm::max(hi, x.Position);
  }
  const glm::vec3 centre = (lo + hi) * 0.5f;
  const float size = glm::length(hi - lo);
  if (size <= 0) return {};
  // Tolerances scale with the box's diagonal, so the verdict doesn't depend on the mesh's units. A
  // diagonal of 2 gives 0.0002, and cell coordinates stay within about 10000.
  const float eps = 1e-4f * size;
  std::vector<glm::vec4> planes;
  // Edges by the grid cells of their end points, so that the copies of a vertex along a seam meet.
  using Cell = std::tuple<int, int, int>;
  auto cell = [&](glm::vec3 p) {
    glm::ivec3 q = glm::ivec3(glm::round((p - lo) / eps));
    return Cell{q.x, q.y, q.z};
  };
  std::map<std::pair<Cell, Cell>, int> edges;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) return {};
    const glm::vec3 a = v[idx[i]].Position, b = v[idx[i + 1]].Position, c = v[idx[i + 2]].Position;
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len <= 1e-6f * size * size) continue;  // degenerate, as at a sphere's poles
    n /= len;
    // Turning the normal towards the box's centre makes the result independent of the triangle's
    // winding.
    if (glm::dot(n, centre - a) < 0) n = -n;  // towards the inside
    glm::vec4 plane(n, -glm::dot(n, a));
    for (const TMeshVertex& x : v)
      if (glm::dot(n, x.Position) + plane.w < -eps) return {};  // a vertex outside: not convex
    planes.push_back(plane);
    const Cell k[3] = {cell(a), cell(b), cell(c)};
    // The pair is sorted, so an edge walked in opposite directions by its two triangles counts
    // under one key.
    for (int e = 0; e < 3; ++e) ++edges[std::minmax(k[e], k[(e + 1) % 3])];
  }
  ConvexShell shell;
  shell.closed = !planes.empty() && std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.second == 2; });
  shell.planes = std::move(planes);
  return shell;
}

bool InsideShell(const std::vector<glm::vec4>& planes, glm::vec3 p, float margin) {
  // Without this, all_of over no planes would report every point as inside.
  if (planes.empty()) return false;
  return std::all_of(planes.begin(), planes.end(),
                     [&](const glm::vec4& pl) { return glm::dot(glm::vec3(pl), p) + pl.w > margin; });
}

}  // namespace render
