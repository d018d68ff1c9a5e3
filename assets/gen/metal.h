#pragma once
// Painted metal for flat pictures: a base colour with grain, a vertical sheen and bevelled edges lit
// from the top left.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "assets/gen/canvas.h"

namespace tavrin::assetgen {

// Fills the shape sdf (within lo..hi) with metal of the base colour; `bevel` is the edge width in pixels.
void PaintMetal(Canvas& cv, glm::vec2 lo, glm::vec2 hi, const std::function<float(glm::vec2)>& sdf, glm::vec3 base,
                float bevel, uint32_t seed);

}  // namespace tavrin::assetgen
