#pragma once
// A decoded PNG for pixel checks with tolerances.
#include <cstdint>
#include <string>
#include <vector>

namespace testutil {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool Load(const std::string& path);
  // Mean luminance (0..255) of the square of half-size r around (x, y).
  double Luma(int x, int y, int r = 3) const;
  // Mean of one channel (0 red, 1 green, 2 blue) around (x, y).
  double Channel(int x, int y, int channel, int r = 3) const;
};

}  // namespace testutil
