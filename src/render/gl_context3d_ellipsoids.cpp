// The 3D context's exact ellipsoids: each is its mesh's bounding box, a cube from -1 to 1 placed
// over the mesh, whose pixels find where their rays meet the ellipsoid inside (the scene shaders'
// ELLIPSOID variant). A software rasteriser pays for every draw as much as for many small pixels,
// so the opaque ellipsoids that share a material (a fleet's hulls, every shot) wait until the
// scene's other opaque meshes are done and are then drawn in one go, each box an instance.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "render/gl_context3d.h"
#include "render/gl_context3d_item.h"

namespace render {
namespace {

// Floats per instance: the cube onto the world (4 x 4), the eye in the cube's space and whether the
// cube is mirrored (4), the unit sphere's normals into the world (3 x 3).
constexpr int kInstanceFloats = 16 + 4 + 9;

}  // namespace

void GLContext3D::DrawOpaque(const std::vector<Item>& items) {
  // Drawn in one go: the same program, uniforms and texture; only the placement differs. (An
  // ellipsoid is never two-sided or blended.)
  auto alike = [](const Item& a, const Item& b) {
    return a.mode == b.mode && a.tex == b.tex && a.filter == b.filter && a.diffuse == b.diffuse && a.ambient == b.ambient && a.emissive == b.emissive &&
           a.specular == b.specular && a.shininess == b.shininess && a.opacity == b.opacity && a.lights == b.lights;
  };
  std::vector<std::vector<Item>> runs;  // ellipsoids, by material, in the order first met
  for (const Item& it : items) {
    if (!it.ellipsoid) {
      Draw(it);
      continue;
    }
    auto run = std::find_if(runs.begin(), runs.end(), [&](const std::vector<Item>& r) { return alike(r.front(), it); });
    if (run == runs.end())
      runs.push_back({it});
    else
      run->push_back(it);
  }
  for (const std::vector<Item>& run : runs) Draw(run.front(), run);
}

void GLContext3D::DrawEllipsoids(std::span<const Item> items) {
  if (!boxVao_) {
    const float corners[] = {-1, -1, -1, 1, -1, -1, -1, 1, -1, 1, 1, -1, -1, -1, 1, 1, -1, 1, -1, 1, 1, 1, 1, 1};
    // Two triangles per face, counter-clockwise seen from outside.
    const GLubyte faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                             2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    glGenVertexArrays(1, &boxVao_);
    glGenBuffers(1, &boxVbo_);
    glGenBuffers(1, &boxIbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(boxVao_);
    glBindBuffer(GL_ARRAY_BUFFER, boxVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, boxIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof faces, faces, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    // Locations 3 to 10, one step per instance: the matrix's four columns, the eye and the mirror
    // sign, the normal matrix's three columns.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const int sizes[] = {4, 4, 4, 4, 4, 3, 3, 3};
    for (int i = 0, offset = 0; i < 8; offset += sizes[i], ++i) {
      glEnableVertexAttribArray(GLuint(3 + i));
      glVertexAttribPointer(GLuint(3 + i), sizes[i], GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                            reinterpret_cast<const void*>(size_t(offset) * sizeof(float)));
      glVertexAttribDivisor(GLuint(3 + i), 1);
    }
  }
  const glm::vec3 eye = glm::vec3(glm::inverse(view_) * glm::vec4(0, 0, 0, 1));
  instanceData_.clear();
  for (const Item& it : items) {
    const glm::vec3 c = (it.mesh->boundsMin + it.mesh->boundsMax) * 0.5f;
    glm::vec3 h = (it.mesh->boundsMax - it.mesh->boundsMin) * 0.5f;
    // A mirrored placement is mirrored back across the cube's x: the ellipsoid is the same, and
    // every box keeps its faces wound outwards.
    const bool mirrored = glm::determinant(glm::mat3(it.model)) < 0;
    if (mirrored) h.x = -h.x;
    const glm::mat4 unitToWorld = glm::scale(glm::translate(it.model, c), h);
    const glm::vec3 eyeUnit = glm::vec3(glm::inverse(unitToWorld) * glm::vec4(eye, 1.f));
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(unitToWorld)));
    const float* m = glm::value_ptr(unitToWorld);
    instanceData_.insert(instanceData_.end(), m, m + 16);
    instanceData_.insert(instanceData_.end(), {eyeUnit.x, eyeUnit.y, eyeUnit.z, mirrored ? -1.f : 1.f});
    const float* n = glm::value_ptr(normals);
    instanceData_.insert(instanceData_.end(), n, n + 9);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(float)), instanceData_.data(), GL_STREAM_DRAW);
  glFrontFace(GL_CCW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glBindVertexArray(boxVao_);
  glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_BYTE, nullptr, GLsizei(items.size()));
  glBindVertexArray(0);
}

}  // namespace render
