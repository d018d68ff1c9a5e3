#pragma once
// Deterministic noise: integer hashes, a seeded random stream, 3D gradient noise, fBm and Worley cells.
// Everything is a pure function of its inputs and seed, so pictures are identical on every run.
#include <cstdint>
#include <vector>
#include <glm/glm.hpp>

namespace tavrin::assetgen {

// A well-mixed 32-bit integer hash.
uint32_t Hash(uint32_t x);
// Hash of a lattice point and a seed.
uint32_t Hash3(int x, int y, int z, uint32_t seed);
// Maps a hash to 0..1.
inline float Unit(uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

// A small seeded random stream (splitmix64) for placing stars, craters and lights.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // Uniform in 0..1.
  float Unit();
  // Uniform in lo..hi.
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in 0..n-1.
  int Below(int n);
  // A uniformly distributed unit vector.
  glm::vec3 OnSphere();

 private:
  uint64_t state_;
};

// Gradient (Perlin-style) noise in about -1..1.
float Gradient(glm::vec3 p, uint32_t seed);
// Fractal sum of gradient noise, normalised to about -1..1.
float Fbm(glm::vec3 p, int octaves, uint32_t seed, float lacunarity = 2.0f, float gain = 0.5f);
// Ridged fractal noise in 0..1: sharp crests where plain noise crosses zero.
float Ridged(glm::vec3 p, int octaves, uint32_t seed, float lacunarity = 2.0f, float gain = 0.5f);

// Distances to the nearest and second-nearest feature point of a jittered 3D grid.
struct Cells {
  float f1;
  float f2;
  uint32_t id;  // hash of the nearest point's cell
};
Cells Worley(glm::vec3 p, uint32_t seed);

// Direction on the unit sphere for texture coordinates u (longitude, 0..1 once around) and
// v (0 at the top row's pole, 1 at the bottom row's pole).
glm::vec3 SphereDir(float u, float v);

// SphereDir for the pixel centres of a w x h texture, from tables of sines and cosines.
class SphereGrid {
 public:
  SphereGrid(int w, int h);
  glm::vec3 Dir(int x, int y) const { return {cosLat_[y] * cosLon_[x], sinLat_[y], cosLat_[y] * sinLon_[x]}; }

 private:
  std::vector<float> cosLon_, sinLon_, cosLat_, sinLat_;
};

}  // namespace tavrin::assetgen
