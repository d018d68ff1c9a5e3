/*
 * Sums the height and ejecta of the craters around one point of a sphere without storing a list of
 * them. Space is cut into unit cells, and a hash of cell and seed settles each crater's place and
 * size. Neighbouring points therefore agree on a crater they share, and its shape continues from
 * one to the next.
 */
#include "assets/gen/craters.h"

#include <cmath>

#include "assets/gen/noise.h"

namespace tavrin::assetgen {

CraterSample Craters(glm::vec3 d, float scale, float density, uint32_t seed) {
  const glm::vec3 p = d * scale;
  const glm::vec3 fl = glm::floor(p);
  CraterSample out{0.0f, 0.0f};
  for (int dz = -1; dz <= 1; ++dz)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const glm::ivec3 cell = glm::ivec3(fl) + glm::ivec3(dx, dy, dz);
        const uint32_t h = Hash3(cell.x, cell.y, cell.z, seed);
        if (Unit(h) >= density) continue;
        const uint32_t h2 = Hash(h);
        // The centre keeps 0.2 clear of the cell walls. With the largest r of 0.45 the reach is
        // 0.9, and 0.8 + 0.9 = 1.7 stays short of 2, where the searched block ends.
        const glm::vec3 centre = glm::vec3(cell) + 0.2f + 0.6f * glm::vec3(Unit(h2), Unit(Hash(h2 + 1)), Unit(Hash(h2 + 2)));
        // Only centres close to the surface: their craters are whole, not sliced by the sphere.
        if (std::abs(glm::length(centre) - scale) > 0.3f) continue;
        const float r = 0.18f + 0.27f * Unit(Hash(h2 + 3));  // reach 2r stays inside the neighbouring cells
        const float x = glm::length(p - centre) / r;
        if (x >= 2.0f) continue;
        const float depth = 0.55f * r, rim = 0.16f * r;
        float hgt;
        if (x < 1.0f) {
          // The floor is flat below x = 0.5, where x * x - 1 drops under -0.75. At x = 1 just the
          // rim height is left, which is also where the outer slope starts, so the two meet
          // without a step.
          hgt = std::max(depth * (x * x - 1.0f), -0.75f * depth) + rim * x * x * x;
          if (r > 0.36f) hgt += 0.3f * depth * std::exp(-x * x / 0.02f);  // central peak
        } else {
          const float t = 1.0f - glm::smoothstep(1.0f, 2.0f, x);
          hgt = rim * t * t;
        }
        out.height += hgt / scale;
        if (Unit(Hash(h2 + 4)) < 0.18f) {
          // Fresh: bright, streaky ejecta.
          const float streak = 0.5f + 0.5f * Gradient(glm::normalize(p - centre) * 3.0f + glm::vec3(cell), seed + 99);
          out.ejecta = std::max(out.ejecta, (1.0f - glm::smoothstep(0.9f, 2.0f, x)) * (0.5f + 0.5f * streak));
        }
      }
  return out;
}

}  // namespace tavrin::assetgen
