/*
 * Keeps a GL vertex array and its two buffers per mesh, with facts worked out from the triangles
 * at upload such as winding, bounds and texture area. Get is the way in: it rejects unusable
 * meshes, stamps the entry with the frame and uploads only when the entry is new or its version
 * differs. Evict compares those stamps with the frame it is given, so both need the same rising
 * counter. Get, Evict and the destructor all call GL and need the context current.
 */
#include "render/mesh_cache.h"

#include <cmath>
#include <cstddef>
#include "render/ellipsoid.h"

namespace render {

MeshCache::~MeshCache() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
}

// Sums, per triangle, the dot product of its face normal with its three vertex normals added up;
// the cross product is twice the area long, which gives the weight. Corners (0,0,0), (1,0,0),
// (0,1,0) with normals along +Z vote 1 * 3 = 3. A tie or an empty mesh counts as
// counter-clockwise.
bool MeshCache::WindsCCW(const TMeshData& data) {
  // Votes weighted by area: degenerate triangles at a sphere's poles do not count.
  double votes = 0;
  const auto& v = data.Vertices;
  for (size_t i = 0; i + 2 < data.Indices.size(); i += 3) {
    uint32_t a = data.Indices[i], b = data.Indices[i + 1], c = data.Indices[i + 2];
    if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
    glm::vec3 n = glm::cross(v[b].Position - v[a].Position, v[c].Position - v[a].Position);
    glm::vec3 vn = v[a].Normal + v[b].Normal + v[c].Normal;
    votes += double(glm::dot(n, vn));
  }
  return votes >= 0;
}

// Adds half the absolute cross product of two edges, so mirrored triangles add up instead of
// cancelling: (0,0), (1,0), (0,1) gives 0.5. Indices are not checked here; Get has done so before
// it calls this.
float MeshCache::UVArea(const TMeshData& data) {
  double area = 0;
  for (size_t i = 0; i + 2 < data.Indices.size(); i += 3) {
    const glm::vec2 a = data.Vertices[data.Indices[i]].TexCoord, b = data.Vertices[data.Indices[i + 1]].TexCoord,
                    c = data.Vertices[data.Indices[i + 2]].TexCoord;
    const glm::vec2 u = b - a, v = c - a;
    area += std::abs(double(u.x) * v.y - double(u.y) * v.x) * 0.5;
  }
  return float(area);
}

GLMesh* MeshCache::Get(const TMeshData& data, uint64_t frame) {
  if (data.Indices.size() < 3 || data.Vertices.empty()) return nullptr;
  // An index past the vertex buffer would make the driver read outside it: such a mesh is not drawn.
  for (uint32_t i : data.Indices)
    if (i >= data.Vertices.size()) return nullptr;
  // A new Id gets a zeroed entry here. The map keeps its elements in place when it grows, so the
  // returned pointer holds until Evict erases the entry.
  GLMesh& m = meshes_[data.Id()];
  m.lastUsedFrame = frame;
  // The vao test matters for a new entry, whose version 0 could equal the mesh's own.
  if (m.vao && m.version == data.Version()) return &m;
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // The vertex array remembers this binding but not GL_ARRAY_BUFFER, so a refresh has to rebind
    // only the vertex buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const GLsizei stride = sizeof(TMeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (const void*)offsetof(TMeshVertex, Position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (const void*)offsetof(TMeshVertex, Normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (const void*)offsetof(TMeshVertex, TexCoord));
  } else {
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  }
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.Vertices.size() * sizeof(TMeshVertex)), data.Vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.Indices.size() * sizeof(uint32_t)), data.Indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Rounded down to whole triangles: 8 indices draw 6.
  m.indexCount = GLsizei(data.Indices.size() / 3 * 3);
  m.version = data.Version();
  m.frontIsCCW = WindsCCW(data);
  data.Bounds(m.boundsMin, m.boundsMax);
  m.shell = ConvexShellOf(data);
  // Above the shell test's triangle cap (the star and the planets) a mesh keeps its triangles: that
  // large on screen, they cost less than the exact surface's per-pixel work.
  m.ellipsoid = m.shell.closed && !m.shell.planes.empty() && IsFineEllipsoid(data);
  m.sphereTexCoords = m.ellipsoid && HasSphereTexCoords(data);
  m.uvArea = UVArea(data);
  m.darkPlanes = DarkPlanes(data);
  return &m;
}

void MeshCache::Evict(uint64_t frame, uint64_t maxAge) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // Unsigned, so frame must not be behind the stamp. With maxAge 600, a mesh last used in frame
    // 100 stays at frame 700 and goes at 701.
    if (frame - it->second.lastUsedFrame > maxAge) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
