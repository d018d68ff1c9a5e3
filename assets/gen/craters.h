#pragma once
// Impact craters on a sphere: bowl, raised rim, flat floor and central peak for the big ones, and a
// bright ejecta blanket for the fresh ones.
#include <cstdint>
#include <glm/glm.hpp>

namespace tavrin::assetgen {

struct CraterSample {
  float height;  // in sphere radii (negative in the bowls)
  float ejecta;  // 0..1, fresh bright material around young craters
};

// Craters whose centres lie in the cells of a 3D grid `scale` cells per sphere radius; `density` is
// the share of cells near the surface that hold one. d is a unit direction.
CraterSample Craters(glm::vec3 d, float scale, float density, uint32_t seed);

}  // namespace tavrin::assetgen
