#include "assets/gen/relief.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace tavrin::assetgen {

float ReliefShade(const std::vector<float>& height, int w, int h, int x, int y, float relief, float amount) {
  auto at = [&](int px, int py) {
    px = (px + w) % w;
    py = std::clamp(py, 0, h - 1);
    return height[static_cast<size_t>(py) * w + px];
  };
  const float lat = (0.5f - (y + 0.5f) / h) * 3.14159265f;
  const float stepX = 6.28318531f / w * std::max(0.02f, std::cos(lat));
  const float stepY = 3.14159265f / h;
  const float dx = (at(x + 1, y) - at(x - 1, y)) / (2.0f * stepX);
  const float dy = (at(x, y - 1) - at(x, y + 1)) / (2.0f * stepY);  // towards the top row
  const glm::vec3 n = glm::normalize(glm::vec3(-dx * relief, -dy * relief, 1.0f));
  // The east/north frame spins around the poles, so light baked in it would change with longitude
  // there: fade the relief out over the last degrees of latitude.
  amount *= glm::smoothstep(0.0f, 0.12f, std::cos(lat));
  const glm::vec3 light = glm::normalize(glm::vec3(-0.55f, 0.6f, 0.6f));
  const float shade = std::max(0.0f, glm::dot(n, light)) / light.z;
  return 1.0f + (shade - 1.0f) * amount;
}

}  // namespace tavrin::assetgen
