/*
 * Turns float colours into bytes and shares picture rows out among threads. Painters run their
 * per-pixel work through the row loop and usually pass the hash-based dither to the store step.
 */
#include "assets/gen/picture.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "assets/gen/noise.h"

namespace tavrin::assetgen {

void Picture::Set(int x, int y, glm::vec4 c, float dither) {
  uint8_t* p = At(x, y);
  for (int i = 0; i < 4; ++i) {
    // Dither goes in before the cast truncates: 127.5 becomes 127 with dither 0.25 but 128 with
    // 0.75. The second clamp keeps 255 plus dither within a byte.
    const float v = std::clamp(c[i], 0.0f, 1.0f) * 255.0f + dither;
    p[i] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
  }
}

void ParallelRows(int height, const std::function<void(int)>& fn) {
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  const int threads = static_cast<int>(std::min(hw, 8u));
  // Rows are handed out in small blocks so that costly bands (poles, the galactic plane) spread evenly.
  constexpr int kBlock = 8;
  std::atomic<int> next{0};
  auto worker = [&] {
    for (;;) {
      const int start = next.fetch_add(kBlock);
      if (start >= height) return;
      const int end = std::min(height, start + kBlock);
      for (int y = start; y < end; ++y) fn(y);
    }
  };
  if (threads == 1 || height <= kBlock) {
    worker();
    return;
  }
  // The calling thread works too, so one fewer is started. Joining before returning keeps the
  // captured counter and fn alive for the workers.
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

float Dither(int x, int y) {
  return static_cast<float>(Hash(static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) >> 8) /
         16777216.0f;
}

}  // namespace tavrin::assetgen
