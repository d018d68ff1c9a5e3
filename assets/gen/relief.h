#pragma once
// Baked relief for sphere textures: a height field sampled in longitude/latitude is turned into a
// gentle light-and-shadow factor so craters, dunes and canyons read even under flat lighting.
#include <vector>

namespace tavrin::assetgen {

// A brightness factor (about 1 on flat ground) at (x, y) of a w x h height field; longitude wraps.
// `relief` scales the slopes (height units per radian of arc), `amount` how much of it shows.
float ReliefShade(const std::vector<float>& height, int w, int h, int x, int y, float relief, float amount);

}  // namespace tavrin::assetgen
