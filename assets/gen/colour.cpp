/*
 * Blends linearly between the stops around t; at least one stop is required, as the first is read
 * unchecked.
 */
#include "assets/gen/colour.h"

#include <algorithm>

namespace tavrin::assetgen {

glm::vec3 Ramp(std::initializer_list<std::pair<float, glm::vec3>> stops, float t) {
  const auto* prev = stops.begin();
  if (t <= prev->first) return prev->second;
  for (const auto* s = stops.begin() + 1; s != stops.end(); ++s) {
    if (t <= s->first) {
      // Stops at 0.2 and 0.6 with t = 0.3 give k = 0.25.
      const float k = (t - prev->first) / std::max(1e-6f, s->first - prev->first);
      return glm::mix(prev->second, s->second, k);
    }
    prev = s;
  }
  return prev->second;
}

}  // namespace tavrin::assetgen
