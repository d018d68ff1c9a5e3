// The 3D context's depth work after a depth clear. Most scenes over a cockpit are a sky (drawn
// without depth) and a few small meshes: clearing and masking the whole depth buffer costs a
// software rasteriser more than the meshes themselves. So the opaque meshes wait until the end of
// the scene; then each group of meshes whose screen rectangles overlap gets the clear and the
// occluders in its rectangle only, followed by its opaque meshes in scene order and its translucent
// ones farthest first. Pixels outside every rectangle are touched by no mesh, so their depth is
// never read.
#include <algorithm>
#include <cmath>
#include <iterator>
#include "render/gl_context3d.h"
#include "render/gl_context3d_item.h"

namespace render {

glm::ivec4 GLContext3D::PixelRect(const GLMesh& mesh, const TMatrix3D& model) const {
  const glm::ivec4 whole{0, 0, target_.width, target_.height};
  const glm::mat4 m = GLProjection() * view_ * model;
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int k = 0; k < 8; ++k) {
    const glm::vec3 c(k & 1 ? mesh.boundsMax.x : mesh.boundsMin.x, k & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                      k & 4 ? mesh.boundsMax.z : mesh.boundsMin.z);
    const glm::vec4 p = m * glm::vec4(c, 1.f);
    if (p.w <= 1e-6f) return whole;  // a corner at or behind the eye: the projection is unbounded
    lo = glm::min(lo, glm::vec2(p) / p.w);
    hi = glm::max(hi, glm::vec2(p) / p.w);
  }
  // Two pixels of margin for rasterisation rules and rounding.
  const float w = float(target_.width), h = float(target_.height);
  auto px = [](float ndc, float size) { return std::clamp((ndc * 0.5f + 0.5f) * size, -4.f, size + 4.f); };
  const int x0 = std::max(0, int(std::floor(px(lo.x, w))) - 2), x1 = std::min(target_.width, int(std::ceil(px(hi.x, w))) + 2);
  const int y0 = std::max(0, int(std::floor(px(lo.y, h))) - 2), y1 = std::min(target_.height, int(std::ceil(px(hi.y, h))) + 2);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

void GLContext3D::MaterializeDepth() {
  if (!depthDeferred_) return;
  depthDeferred_ = false;
  glClearDepth(clearDepth_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (!occluders_.empty()) DrawOccluders();
  std::vector<Item> waiting;
  waiting.swap(deferred_);
  DrawOpaque(waiting);
}

namespace {
bool Overlap(const glm::ivec4& a, const glm::ivec4& b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}
glm::ivec4 Union(const glm::ivec4& a, const glm::ivec4& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.z, b.x + b.z) - x0, std::max(a.y + a.w, b.y + b.w) - y0};
}
}  // namespace

void GLContext3D::ClipOccluders(const glm::ivec4& r, std::vector<float>& tris) const {
  const float th = float(target_.height);
  const float lo[2] = {float(r.x), th - float(r.y + r.w)}, hi[2] = {float(r.x + r.z), th - float(r.y)};
  std::vector<glm::vec2> poly, next;
  for (size_t i = 0; i + 6 <= occluders_.size(); i += 6) {
    poly.clear();
    for (int k = 0; k < 3; ++k)
      poly.push_back(glm::vec2(windowToTarget_ * glm::vec3(occluders_[i + 2 * k], occluders_[i + 2 * k + 1], 1.f)));
    // The triangle cut by each of the rectangle's four sides in turn.
    for (int side = 0; side < 4 && !poly.empty(); ++side) {
      const int axis = side / 2;
      const float edge = side % 2 ? hi[axis] : lo[axis];
      auto inside = [&](const glm::vec2& p) { return side % 2 ? p[axis] <= edge : p[axis] >= edge; };
      next.clear();
      for (size_t k = 0; k < poly.size(); ++k) {
        const glm::vec2 a = poly[k], b = poly[(k + 1) % poly.size()];
        if (inside(a)) next.push_back(a);
        if (inside(a) != inside(b)) next.push_back(a + (b - a) * ((edge - a[axis]) / (b[axis] - a[axis])));
      }
      poly.swap(next);
    }
    for (size_t k = 1; k + 1 < poly.size(); ++k)
      tris.insert(tris.end(), {poly[0].x, poly[0].y, poly[k].x, poly[k].y, poly[k + 1].x, poly[k + 1].y});
  }
}

void GLContext3D::DrawDeferred() {
  depthDeferred_ = false;
  std::vector<glm::ivec4> groups;
  for (const auto* list : {&deferred_, &translucent_})
    for (const Item& it : *list)
      if (it.rect.z > 0 && it.rect.w > 0) groups.push_back(it.rect);
  // Merged until no two overlap: each mesh then lies within exactly one group.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < groups.size() && !merged; ++i)
      for (size_t j = i + 1; j < groups.size() && !merged; ++j)
        if (Overlap(groups[i], groups[j])) {
          groups[i] = Union(groups[i], groups[j]);
          groups.erase(groups.begin() + std::ptrdiff_t(j));
          merged = true;
        }
  }
  std::stable_sort(translucent_.begin(), translucent_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  // Every group's depth cleared in one draw, then the occluders cut to the groups in another: a
  // clear or a draw limited by a scissor costs the driver a set-up of its own, group after group.
  // Then the meshes: each lies within its group, and the groups do not overlap, so they need no
  // scissor, and the opaque ones of every group can be drawn together (alike ellipsoids in one go).
  const float th = float(target_.height);
  std::vector<float> clears, occluded;
  for (const glm::ivec4& g : groups) {
    const float x0 = float(g.x), x1 = float(g.x + g.z), y0 = th - float(g.y + g.w), y1 = th - float(g.y);
    clears.insert(clears.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    ClipOccluders(g, occluded);
  }
  DrawDepthMask(clears, glm::mat3(1.f), target_.width, target_.height, clearDepth_ * 2.f - 1.f);
  DrawDepthMask(occluded, glm::mat3(1.f), target_.width, target_.height);
  const auto onScreen = [](const Item& it) { return it.rect.z > 0 && it.rect.w > 0; };
  std::vector<Item> opaque;
  std::copy_if(deferred_.begin(), deferred_.end(), std::back_inserter(opaque), onScreen);
  DrawOpaque(opaque);
  for (const Item& it : translucent_)
    if (onScreen(it)) Draw(it);
  deferred_.clear();
}

}  // namespace render
