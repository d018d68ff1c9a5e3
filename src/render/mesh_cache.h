#pragma once
// GPU copies of TMeshData, keyed by the mesh's Id and re-uploaded when its Version changes.
#include <epoxy/gl.h>
#include <cstdint>
#include <unordered_map>
#include <vector>
#include <glm/glm.hpp>
#include "framework/mesh_data.h"
#include "render/convex_shell.h"
#include "render/dark_lights.h"

namespace render {

struct GLMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  // True when the triangles' counter-clockwise winding agrees with the vertex normals (mesh space).
  bool frontIsCCW = true;
  glm::vec3 boundsMin{0}, boundsMax{0};
  ConvexShell shell;  // planes when the mesh is a convex shell, else empty
  bool ellipsoid = false;  // a closed, finely divided ellipsoid filling its bounds (ellipsoid.h)
  bool sphereTexCoords = false;  // and textured as the mesh builder's spheres are
  float uvArea = 0;   // the triangles' total area in texture coordinates (1: the texture once)
  std::vector<glm::vec4> darkPlanes;  // where a light leaves the outside unlit (dark_lights.h)
  uint64_t lastUsedFrame = 0;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;
  // The GPU mesh for data, uploaded or refreshed as needed; nullptr when it has no triangles.
  GLMesh* Get(const TMeshData& data, uint64_t frame);
  // Frees meshes not used during the last `maxAge` frames.
  void Evict(uint64_t frame, uint64_t maxAge);
  // Whether most triangles wind counter-clockwise around their vertex normals (exposed for tests).
  static bool WindsCCW(const TMeshData& data);
  // The triangles' total area in texture coordinates (exposed for tests).
  static float UVArea(const TMeshData& data);

 private:
  std::unordered_map<uint64_t, GLMesh> meshes_;
};

}  // namespace render
