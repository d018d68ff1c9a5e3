/*
 * Supplies repeatable randomness and sphere directions for the painters. Hashes turn cell
 * coordinates into random bits, while Rng steps through a sequence and so depends on the order of
 * its calls. Gradient builds smooth noise from one fixed permutation table, and Fbm and Ridged
 * stack it in octaves. Worley finds the nearest scattered points. SphereDir and SphereGrid map
 * texture positions to unit directions.
 */
#include "assets/gen/noise.h"

#include <cmath>
#include <utility>

namespace tavrin::assetgen {

// Every step can be undone, so different inputs never collide here. Zero maps to zero.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// The casts make negative cells wrap as unsigned numbers, which keeps the multiplications well
// defined.
uint32_t Hash3(int x, int y, int z, uint32_t seed) {
  return Hash(static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
              static_cast<uint32_t>(z) * 0xCB1AB31Fu ^ seed * 0x9E3779B9u);
}

// The state advances by an odd constant and therefore visits all 64-bit values before it repeats;
// the lines below only scramble the output.
uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps 24 bits, as many as a float holds exactly, so the largest result is 16777215 / 16777216
// and 1 is never reached.
float Rng::Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

int Rng::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

// Equal slices of height on a sphere have equal area, so an even z spreads the points evenly
// without crowding the poles.
glm::vec3 Rng::OnSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float a = Range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), z, r * std::sin(a)};
}

namespace {

// Slope and curvature are both zero at 0 and 1, so neighbouring cells join without visible
// creases.
inline float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset with one of 16 gradient directions (the 12 cube edges, four repeated);
// a table lookup, as a switch would mispredict on every corner.
constexpr float kGrad[16][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                                {1, 0, -1}, {-1, 0, -1}, {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1},
                                {1, 1, 0}, {-1, 1, 0}, {0, -1, 1}, {0, -1, -1}};
inline float Grad(uint32_t h, float x, float y, float z) {
  const float* g = kGrad[h & 15u];
  return g[0] * x + g[1] * y + g[2] * z;
}

// Each octave is shifted so that lattice points of different octaves never line up.
inline glm::vec3 OctaveShift(int i) { return glm::vec3(17.13f, 31.71f, 23.37f) * static_cast<float>(i); }

// A fixed permutation of 0..255, repeated, as in classic Perlin noise: much cheaper than hashing
// every lattice corner. The seed moves the sampling point instead.
struct Permutation {
  // The doubled table saves wrapping the sums: an index is at most 255 + 255 + 1 = 511.
  uint8_t p[512];
  Permutation() {
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    // The constant seed gives the same table in each run. Changing it, or the generator, changes
    // every picture that uses this noise.
    Rng rng(0x7A5E11u);
    for (int i = 255; i > 0; --i) std::swap(p[i], p[rng.Below(i + 1)]);
    for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
  }
};
// Filled during static initialisation, so static initialisers in other source files must not call
// the noise functions.
const Permutation kPerm;

// Shifts by whole cells from three bytes of the hash, plus up to seven fractional steps so that
// seeds do not all share the same lattice points.
inline glm::vec3 SeedOffset(uint32_t seed) {
  const uint32_t h = Hash(seed);
  return glm::vec3(static_cast<float>(h & 255u), static_cast<float>((h >> 8) & 255u),
                   static_cast<float>((h >> 16) & 255u)) +
         glm::vec3(0.37f, 0.61f, 0.13f) * static_cast<float>((h >> 24) & 7u);
}

}  // namespace

float Gradient(glm::vec3 p, uint32_t seed) {
  p += SeedOffset(seed);
  const glm::vec3 fl = glm::floor(p);
  // The mask also wraps negative cells, -1 becoming 255. The noise therefore repeats every 256
  // units along each axis.
  const int x = static_cast<int>(fl.x) & 255, y = static_cast<int>(fl.y) & 255, z = static_cast<int>(fl.z) & 255;
  const glm::vec3 f = p - fl;
  const float u = Fade(f.x), v = Fade(f.y), w = Fade(f.z);
  const uint8_t* P = kPerm.p;
  // Chained lookups give each of the eight corners its own entry; adding 1 to an index moves one
  // cell along that axis.
  const int a = P[x] + y, aa = P[a] + z, ab = P[a + 1] + z;
  const int b = P[x + 1] + y, ba = P[b] + z, bb = P[b + 1] + z;
  const float x00 = glm::mix(Grad(P[aa], f.x, f.y, f.z), Grad(P[ba], f.x - 1, f.y, f.z), u);
  const float x10 = glm::mix(Grad(P[ab], f.x, f.y - 1, f.z), Grad(P[bb], f.x - 1, f.y - 1, f.z), u);
  const float x01 = glm::mix(Grad(P[aa + 1], f.x, f.y, f.z - 1), Grad(P[ba + 1], f.x - 1, f.y, f.z - 1), u);
  const float x11 = glm::mix(Grad(P[ab + 1], f.x, f.y - 1, f.z - 1), Grad(P[bb + 1], f.x - 1, f.y - 1, f.z - 1), u);
  return glm::mix(glm::mix(x00, x10, v), glm::mix(x01, x11, v), w);
}

float Fbm(glm::vec3 p, int octaves, uint32_t seed, float lacunarity, float gain) {
  float sum = 0.0f, amp = 1.0f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Gradient(p + OctaveShift(i), seed + static_cast<uint32_t>(i) * 1013u);
    norm += amp;
    amp *= gain;
    p *= lacunarity;
  }
  // Dividing by the summed amplitudes keeps the range independent of the octave count; three
  // octaves at gain 0.5 divide by 1.75. At least one octave is required, or this is 0 / 0.
  return sum / norm * 1.4f;
}

float Ridged(glm::vec3 p, int octaves, uint32_t seed, float lacunarity, float gain) {
  float sum = 0.0f, amp = 1.0f, norm = 0.0f, weight = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    // Zero crossings of the noise become the crests, and squaring narrows them.
    float n = 1.0f - std::abs(Gradient(p + OctaveShift(i), seed + static_cast<uint32_t>(i) * 7919u));
    n *= n;
    sum += amp * n * weight;
    // The next octave is weighted by this one: full detail from n = 2/3 upwards, fading out in the
    // valleys.
    weight = glm::clamp(n * 1.5f, 0.0f, 1.0f);
    norm += amp;
    amp *= gain;
    p *= lacunarity;
  }
  return sum / norm;
}

// Each cell holds one point, placed by ten hash bits per axis. Distances stay squared until the
// end, which leaves their order unchanged.
Cells Worley(glm::vec3 p, uint32_t seed) {
  const glm::vec3 fl = glm::floor(p);
  const int x = static_cast<int>(fl.x), y = static_cast<int>(fl.y), z = static_cast<int>(fl.z);
  float f1 = 1e9f, f2 = 1e9f;
  uint32_t id = 0;
  for (int dz = -1; dz <= 1; ++dz)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const uint32_t h = Hash3(x + dx, y + dy, z + dz, seed);
        const glm::vec3 jitter(static_cast<float>(h & 1023u), static_cast<float>((h >> 10) & 1023u),
                               static_cast<float>((h >> 20) & 1023u));
        const glm::vec3 d = fl + glm::vec3(dx, dy, dz) + jitter * (1.0f / 1024.0f) - p;
        const float dist = glm::dot(d, d);
        if (dist < f1) {
          // The old nearest becomes second before it is replaced.
          f2 = f1;
          f1 = dist;
          id = h;
        } else if (dist < f2) {
          f2 = dist;
        }
      }
  return {std::sqrt(f1), std::sqrt(f2), id};
}

// v = 0 is the +y pole, v = 0.5 the equator; u = 0 faces +x and u = 0.25 faces +z.
glm::vec3 SphereDir(float u, float v) {
  const float lon = u * 6.28318531f;
  const float lat = (0.5f - v) * 3.14159265f;
  const float c = std::cos(lat);
  return {c * std::cos(lon), std::sin(lat), c * std::sin(lon)};
}

// Precomputes sines and cosines per column and per row at pixel centres, with the same angles as
// SphereDir, so the trigonometry grows with w + h instead of w * h.
SphereGrid::SphereGrid(int w, int h) : cosLon_(w), sinLon_(w), cosLat_(h), sinLat_(h) {
  for (int x = 0; x < w; ++x) {
    const float lon = (x + 0.5f) / w * 6.28318531f;
    cosLon_[x] = std::cos(lon);
    sinLon_[x] = std::sin(lon);
  }
  for (int y = 0; y < h; ++y) {
    const float lat = (0.5f - (y + 0.5f) / h) * 3.14159265f;
    cosLat_[y] = std::cos(lat);
    sinLat_[y] = std::sin(lat);
  }
}

}  // namespace tavrin::assetgen
