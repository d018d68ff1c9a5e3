#pragma once
// Operations on single-channel masks: blur for glows and shadows, distance for outlines and bevels.
#include <vector>

namespace tavrin::assetgen {

// Blurs a w x h mask in place (three box passes approximate a Gaussian of the given sigma).
void BlurMask(std::vector<float>& m, int w, int h, float sigma);
// Euclidean distance (pixels) from each pixel to the nearest pixel whose mask value reaches threshold; 0 there.
std::vector<float> DistanceTo(const std::vector<float>& mask, int w, int h, float threshold);

}  // namespace tavrin::assetgen
