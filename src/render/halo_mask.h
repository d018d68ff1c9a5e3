#pragma once
// The soft halo of a glow effect around drawn pixels (a label's letters, a picture's opaque parts):
// their coverage, padded, blurred and strengthened near the edge. Made once on the CPU and kept as
// a texture: a blur per pixel and per frame would cost a software rasteriser far more.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace render {

// Pixels the halo adds on every side for a reach of `radius` pixels: the blur fades out before it.
inline int HaloPadding(int radius) { return std::max(radius, 1) + 1; }

// The halo of a w x h coverage mask (0..255, row-major), (w + 2 pad) x (h + 2 pad) with
// pad = HaloPadding(radius): full under the mask, fading to nothing `radius` pixels away.
std::vector<uint8_t> HaloMask(const std::vector<uint8_t>& coverage, int w, int h, int radius);

}  // namespace render
