#pragma once
// The built-in heightmap: rolling hills made procedurally, encoded as a PNG picture.
#include <cstdint>
#include <vector>

namespace NVXDefaultHeightmap {
// Side of the square picture, in pixels.
constexpr int kSize = 256;
// Height (0..255) at pixel (x, y): a deterministic sum of smooth noise octaves.
uint8_t HeightAt(int x, int y);
// The picture encoded as PNG (grey levels, opaque).
std::vector<uint8_t> EncodePng();
}  // namespace NVXDefaultHeightmap
