#pragma once
// Geometry kept on the CPU: a vertex buffer and a 32-bit index buffer of triangles.
// The renderer uploads it and re-uploads whenever Version() changes.
#include <cstdint>
#include <vector>
#include <glm/glm.hpp>

struct TMeshVertex {
  glm::vec3 Position{0};
  glm::vec3 Normal{0};
  glm::vec2 TexCoord{0};
  glm::vec3 Binormal{0};
  glm::vec3 Tangent{0};
};

struct TMeshData {
  std::vector<TMeshVertex> Vertices;
  std::vector<uint32_t> Indices;  // three per triangle
  // Computes tangents and binormals from positions and texture coordinates.
  void CalcTangentBinormals();
  // Computes smooth normals from the triangles.
  void CalcSmoothNormals();
  void Clear() { Vertices.clear(); Indices.clear(); Changed(); }
  // Call after editing the buffers.
  void Changed() { ++version_; }
  uint64_t Version() const { return version_; }
  uint64_t Id() const { return id_; }
  // Axis-aligned bounds of the positions (min, max); zero when empty.
  void Bounds(glm::vec3& mn, glm::vec3& mx) const;

  TMeshData();
  TMeshData(const TMeshData& o);
  TMeshData& operator=(const TMeshData& o);

 private:
  uint64_t version_ = 1;
  uint64_t id_;
};

// Unit shapes, centred on the origin, extents -0.5 .. 0.5 (scaled by a node's size when drawn).
namespace MeshBuilder {
// A UV sphere: `axes` segments around Y, `height` segments from pole to pole. U runs with longitude
// (0 .. 1 once around, seam duplicated), V from the -Y pole (0) to the +Y pole (1).
TMeshData Sphere(int axes, int height);
// A box as three meshes: front (-Z face), back (+Z face) and the four sides.
void Box(TMeshData& front, TMeshData& back, TMeshData& sides);
}  // namespace MeshBuilder
