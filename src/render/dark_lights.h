#pragma once
// Where a point light leaves a mesh's outside dark. A pixel of a one-sided mesh is lit by
// max(dot(N, L - P), 0), with N and P blended from one triangle's vertices; when every vertex normal
// of the triangle faces away from the light as seen from every vertex of it, no blend of them can
// face it. A light inside a sphere (a star's own light) thus adds nothing to the star's surface, and
// the star can be drawn by a program without that light's per-pixel work, with the same result.
#include <vector>
#include <glm/glm.hpp>
#include "framework/mesh_data.h"

namespace render {

// One half-space per vertex, (unit normal n, w): a light L with dot(n, L) < w lights no pixel of
// the triangles around that vertex. Empty when the mesh has a vertex without a normal.
std::vector<glm::vec4> DarkPlanes(const TMeshData& mesh);

// True when a light at p (mesh space) lies inside every half-space by more than `margin`.
bool LeavesDark(const std::vector<glm::vec4>& planes, glm::vec3 p, float margin);

}  // namespace render
