// The star: a hot surface of convection cells (granulation), larger supergranules, a few sunspots
// with penumbrae and bright faculae, in warm colours. 3D noise on the sphere: no seam, no pinch.
#include <cmath>
#include <vector>

#include "assets/gen/colour.h"
#include "assets/gen/field.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

namespace {

struct Spot {
  glm::vec3 dir;
  float radius;  // umbra radius in radians
};

}  // namespace

Picture PaintStar(int w, int h, uint32_t seed) {
  // Sunspots sit in two belts either side of the equator.
  Rng rng(seed);
  std::vector<Spot> spots;
  for (int i = 0; i < 7; ++i) {
    const float lat = rng.Range(0.15f, 0.55f) * (rng.Unit() < 0.5f ? -1.0f : 1.0f);
    const float lon = rng.Range(0.0f, 6.2831853f);
    spots.push_back({glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)),
                     rng.Range(0.025f, 0.06f)});
  }
  // Supergranulation and the spots' faculae change slowly: drawn at half size.
  const SphereField broad(w / 2, h / 2, [&](glm::vec3 d) {
    const float large = Fbm(d * 3.0f, 4, seed + 1);
    float spot = 0.0f, penumbra = 0.0f, faculae = 0.0f;
    for (const Spot& s : spots) {
      const float a = std::acos(glm::clamp(glm::dot(d, s.dir), -1.0f, 1.0f));
      spot = std::max(spot, 1.0f - glm::smoothstep(s.radius * 0.8f, s.radius * 1.1f, a));
      penumbra = std::max(penumbra, 1.0f - glm::smoothstep(s.radius * 1.6f, s.radius * 2.3f, a));
      faculae = std::max(faculae, std::exp(-a * a / (2.0f * (s.radius * 4.0f) * (s.radius * 4.0f))));
    }
    return glm::vec4(large, spot, penumbra, faculae);
  });
  Picture out(w, h);
  ParallelRows(h, [&](int y) {
    const float v = (y + 0.5f) / h;
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      const glm::vec3 d = SphereDir(u, v);
      const glm::vec4 b = broad.Sample(u, v);
      // Granules: bright cell interiors, dark lanes where two cells meet.
      const glm::vec3 warped = d * 16.0f + 0.35f * glm::vec3(Gradient(d * 9.0f, seed + 3), Gradient(d * 9.0f + 4.0f, seed + 4), 0.0f);
      const Cells c = Worley(warped, seed + 5);
      const float granule = glm::smoothstep(0.0f, 0.3f, c.f2 - c.f1) * (0.6f + 0.4f * Unit(c.id));
      const float fine = 0.5f + 0.5f * Fbm(d * 45.0f, 2, seed + 6);
      float heat = 0.5f + 0.2f * granule + 0.2f * b.x + 0.12f * (fine - 0.5f) + 0.12f * b.w;
      // Penumbra: darker with radial filaments; umbra: deep and dark.
      const float filaments = 0.5f + 0.5f * Gradient(d * 140.0f, seed + 7);
      heat = glm::mix(heat, 0.3f + 0.12f * filaments, b.z * 0.8f);
      heat = glm::mix(heat, 0.08f, b.y);
      const glm::vec3 col = Ramp({{0.0f, Hex(0x3A0800)},
                                  {0.25f, Hex(0xA12A02)},
                                  {0.45f, Hex(0xF06A0C)},
                                  {0.62f, Hex(0xFFAA2A)},
                                  {0.8f, Hex(0xFFDC6E)},
                                  {1.0f, Hex(0xFFF8D8)}},
                                 heat);
      out.Set(x, y, glm::vec4(col, 1.0f), Dither(x, y));
    }
  });
  return out;
}

}  // namespace tavrin::assetgen
