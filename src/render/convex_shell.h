#pragma once
// Whether a mesh is a convex shell (every vertex on the inner side of every triangle's plane), and
// whether a point lies inside it. Seen from inside, such a shell covers each pixel at most once, so
// it needs no depth test: the renderer draws a sky sphere around the camera that way.
#include <vector>
#include <glm/glm.hpp>
#include "framework/mesh_data.h"

namespace render {

struct ConvexShell {
  // Inward planes (normal, offset: dot(n, p) + w >= 0 inside) of the triangles; empty when the
  // mesh is not a convex shell.
  std::vector<glm::vec4> planes;
  // Every edge is shared by two triangles (seams matched by position): no hole to see through.
  bool closed = false;
};

// The shell of a mesh; left empty above `maxTriangles` (the test costs triangles x vertices).
ConvexShell ConvexShellOf(const TMeshData& mesh, size_t maxTriangles = 1024);

// True when p lies inside every plane by more than `margin`.
bool InsideShell(const std::vector<glm::vec4>& planes, glm::vec3 p, float margin);

}  // namespace render
