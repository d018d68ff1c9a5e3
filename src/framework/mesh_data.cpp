/*
 * Builds triangle meshes for a sphere and a box, and derives normals, tangents and bounds from
 * vertex and index buffers. Each mesh object carries its own id plus a version that grows with
 * every recalculation, assignment or clear, so an uploaded copy can be matched and found stale.
 * The builders write positions, normals and texture coordinates first, because tangents are
 * computed from finished buffers.
 */
#include "framework/mesh_data.h"

#include <atomic>
#include <cmath>
#include <glm/gtc/constants.hpp>

static uint64_t NextMeshId() {
  // Atomic, so meshes constructed on different threads still get distinct ids.
  static std::atomic<uint64_t> next{1};
  return next++;
}

TMeshData::TMeshData() : id_(NextMeshId()) {}
// A copy is a new mesh with its own id, and its version starts again at 1.
TMeshData::TMeshData(const TMeshData& o) : Vertices(o.Vertices), Indices(o.Indices), id_(NextMeshId()) {}
TMeshData& TMeshData::operator=(const TMeshData& o) {
  if (this != &o) {
    Vertices = o.Vertices;
    Indices = o.Indices;
    // Assignment keeps this mesh's id, so only the version can tell that its contents were
    // replaced.
    Changed();
  }
  return *this;
}

void TMeshData::Bounds(glm::vec3& mn, glm::vec3& mx) const {
  if (Vertices.empty()) {
    mn = mx = glm::vec3(0);
    return;
  }
  // Starts from a real vertex; starting from zero would stretch the bounds to the origin for a
  // mesh lying away from it.
  mn = mx = Vertices[0].Position;
  for (const auto& v : Vertices) {
    mn = glm::min(mn, v.Position);
    mx = glm::max(mx, v.Position);
  }
}

void TMeshData::CalcSmoothNormals() {
  for (auto& v : Vertices) v.Normal = glm::vec3(0);
  // An incomplete triangle at the end is ignored: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
    uint32_t a = Indices[i], b = Indices[i + 1], c = Indices[i + 2];
    if (a >= Vertices.size() || b >= Vertices.size() || c >= Vertices.size()) continue;
    // Left unnormalized: its length is twice the triangle's area, so larger triangles weigh more
    // in the shared normal.
    glm::vec3 n = glm::cross(Vertices[b].Position - Vertices[a].Position, Vertices[c].Position - Vertices[a].Position);
    Vertices[a].Normal += n;
    Vertices[b].Normal += n;
    Vertices[c].Normal += n;
  }
  for (auto& v : Vertices) {
    float l = glm::length(v.Normal);
    // A vertex with no usable triangle keeps a zero normal instead of dividing by zero.
    if (l > 0) v.Normal /= l;
  }
  Changed();
}

void TMeshData::CalcTangentBinormals() {
  for (auto& v : Vertices) v.Tangent = v.Binormal = glm::vec3(0);
  for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
    uint32_t ia = Indices[i], ib = Indices[i + 1], ic = Indices[i + 2];
    if (ia >= Vertices.size() || ib >= Vertices.size() || ic >= Vertices.size()) continue;
    TMeshVertex &a = Vertices[ia], &b = Vertices[ib], &c = Vertices[ic];
    glm::vec3 e1 = b.Position - a.Position, e2 = c.Position - a.Position;
    glm::vec2 d1 = b.TexCoord - a.TexCoord, d2 = c.TexCoord - a.TexCoord;
    float det = d1.x * d2.y - d2.x * d1.y;
    // Texture coordinates that span no area give no direction, and 1 / det would blow up.
    if (std::fabs(det) < 1e-12f) continue;
    float r = 1.f / det;
    // Solves for the position change per unit of U and of V. With edges (1,0,0) and (0,1,0) and
    // texture steps (2,0) and (0,1), det is 2, the tangent (0.5,0,0) and the binormal (0,1,0).
    glm::vec3 t = (e1 * d2.y - e2 * d1.y) * r;
    glm::vec3 bn = (e2 * d1.x - e1 * d2.x) * r;
    for (TMeshVertex* v : {&a, &b, &c}) {
      v->Tangent += t;
      v->Binormal += bn;
    }
  }
  for (auto& v : Vertices) {
    if (glm::length(v.Tangent) > 0) v.Tangent = glm::normalize(v.Tangent);
    if (glm::length(v.Binormal) > 0) v.Binormal = glm::normalize(v.Binormal);
  }
  Changed();
}

namespace MeshBuilder {

TMeshData Sphere(int axes, int height) {
  axes = std::max(axes, 3);
  height = std::max(height, 2);
  TMeshData m;
  const float pi = glm::pi<float>();
  // Rings from the -Y pole (v = 0) to the +Y pole (v = 1); the seam column is duplicated so that
  // U runs 0..1 once around without wrapping inside a triangle.
  for (int j = 0; j <= height; ++j) {
    float v = float(j) / float(height);
    float lat = -pi / 2 + v * pi;
    for (int i = 0; i <= axes; ++i) {
      float u = float(i) / float(axes);
      float lon = u * 2 * pi;
      glm::vec3 n(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
      TMeshVertex vx;
      vx.Position = n * 0.5f;
      vx.Normal = n;
      vx.TexCoord = {u, 1.f - v};  // texture rows run top (north, +Y... drawn as up) to bottom
      m.Vertices.push_back(vx);
    }
  }
  // One more than axes because of the duplicated seam. With axes = 3, j = 1 and i = 2, the corners
  // are 6, 7, 10 and 11.
  const uint32_t row = uint32_t(axes + 1);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < axes; ++i) {
      uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
      m.Indices.insert(m.Indices.end(), {a, b, c, b, d, c});  // counter-clockwise seen from outside
    }
  m.CalcTangentBinormals();
  return m;
}

// Appends to whatever m already holds, so indices are offset by base. Tangent and binormal come
// straight from u and v, which must be unit vectors at right angles to n.
static void Face(TMeshData& m, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
  // A unit square on the face with normal n, spanned by u (texture X) and v (texture Y).
  uint32_t base = uint32_t(m.Vertices.size());
  const glm::vec3 c = n * 0.5f;
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const glm::vec3 p[4] = {c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                          c - u * 0.5f + v * 0.5f};
  for (int k = 0; k < 4; ++k) {
    TMeshVertex vx;
    vx.Position = p[k];
    vx.Normal = n;
    vx.TexCoord = uv[k];
    vx.Tangent = u;
    vx.Binormal = v;
    m.Vertices.push_back(vx);
  }
  // Counter-clockwise seen from outside (the side the normal points to).
  if (glm::dot(glm::cross(u, v), n) > 0)
    m.Indices.insert(m.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    m.Indices.insert(m.Indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void Box(TMeshData& front, TMeshData& back, TMeshData& sides) {
  // Old contents are dropped first because Face only appends; the assignment also raises each
  // version.
  front = TMeshData();
  back = TMeshData();
  sides = TMeshData();
  Face(front, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
  Face(back, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
  Face(sides, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  Face(sides, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  Face(sides, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  Face(sides, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
}

}  // namespace MeshBuilder
