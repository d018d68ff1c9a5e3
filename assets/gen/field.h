#pragma once
// A low-resolution field over the sphere (longitude/latitude grid) for the smooth, costly layers of
// big textures: computed once at a fraction of the size, then sampled with bilinear filtering that
// wraps around in longitude, so it adds no seam.
#include <functional>
#include <vector>
#include <glm/glm.hpp>

namespace tavrin::assetgen {

class SphereField {
 public:
  // Evaluates fn(direction) at the centre of every cell of a w x h grid.
  SphereField(int w, int h, const std::function<glm::vec4(glm::vec3)>& fn);
  // Bilinear sample at texture coordinates u (wraps) and v (clamped).
  glm::vec4 Sample(float u, float v) const;

 private:
  int w_, h_;
  std::vector<glm::vec4> cells_;
};

}  // namespace tavrin::assetgen
