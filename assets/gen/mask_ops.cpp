/*
 * Blurs masks and measures distances in them, in both cases by handling rows and columns
 * separately. The blur repeats a running average in each direction. The distance transform solves
 * every column first and feeds the squared results into the rows, which gives the exact
 * two-dimensional distance.
 */
#include "assets/gen/mask_ops.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrin::assetgen {

namespace {

// Averages 2r + 1 pixels along each row or column. Positions past an end repeat the border pixel,
// so the edges do not darken.
void BoxPass(std::vector<float>& m, int w, int h, int r, bool horizontal) {
  if (r < 1) return;
  const int n = horizontal ? w : h, lines = horizontal ? h : w;
  std::vector<float> line(n);
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> float& { return horizontal ? m[static_cast<size_t>(l) * w + i] : m[static_cast<size_t>(i) * w + l]; };
    // The window reads this copy, since the pixels behind it are already overwritten.
    for (int i = 0; i < n; ++i) line[i] = at(i);
    double sum = 0.0;
    for (int i = -r; i <= r; ++i) sum += line[std::clamp(i, 0, n - 1)];
    for (int i = 0; i < n; ++i) {
      at(i) = static_cast<float>(sum / (2 * r + 1));
      sum += line[std::clamp(i + r + 1, 0, n - 1)] - line[std::clamp(i - r, 0, n - 1)];
    }
  }
}

// One-dimensional squared distance transform (Felzenszwalb and Huttenlocher); sites with
// f >= kFar are empty and take no part.
constexpr float kFar = 1e11f;
// Keeps the lower envelope of parabolas, one standing on each site: v holds their positions and z
// the borders between them. v needs n entries and z needs n + 1, because a border is written past
// the last parabola.
void Edt1d(const float* f, float* d, int n, std::vector<int>& v, std::vector<double>& z) {
  const double inf = std::numeric_limits<double>::infinity();
  int k = -1;
  for (int q = 0; q < n; ++q) {
    if (f[q] >= kFar) continue;
    if (k < 0) {
      k = 0;
      v[0] = q;
      z[0] = -inf;
      z[1] = inf;
      continue;
    }
    double s;
    for (;;) {
      const int r = v[k];
      // Where the two parabolas cross. Sites at 2 and 6 with f = 0 give (36 - 4) / 8 = 4, the
      // midpoint.
      s = ((f[q] + double(q) * q) - (f[r] + double(r) * r)) / (2.0 * (q - r));
      // The newest parabola is hidden entirely, so it is dropped and the one before is tried. z[0]
      // is minus infinity, which stops k from falling below 0.
      if (s <= z[k]) {
        --k;
      } else {
        break;
      }
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = inf;
  }
  if (k < 0) {
    for (int q = 0; q < n; ++q) d[q] = kFar;
    return;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const double dq = q - v[k];
    d[q] = static_cast<float>(dq * dq + f[v[k]]);
  }
}

}  // namespace

void BlurMask(std::vector<float>& m, int w, int h, float sigma) {
  // Three box passes of this radius have about the requested standard deviation.
  const int r = std::max(1, static_cast<int>(std::lround(std::sqrt(sigma * sigma * 4.0f + 1.0f) / 2.0f)));
  for (int i = 0; i < 3; ++i) {
    BoxPass(m, w, h, r, true);
    BoxPass(m, w, h, r, false);
  }
}

// If no pixel reaches the threshold, each result is the square root of kFar, about 316228, which
// callers can treat as very far.
std::vector<float> DistanceTo(const std::vector<float>& mask, int w, int h, float threshold) {
  std::vector<float> g(mask.size());
  for (size_t i = 0; i < mask.size(); ++i) g[i] = mask[i] >= threshold ? 0.0f : kFar;
  const int n = std::max(w, h);
  std::vector<float> f(n), d(n);
  std::vector<double> z(n + 1);
  std::vector<int> v(n);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[y] = g[static_cast<size_t>(y) * w + x];
    Edt1d(f.data(), d.data(), h, v, z);
    for (int y = 0; y < h; ++y) g[static_cast<size_t>(y) * w + x] = d[y];
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f[x] = g[static_cast<size_t>(y) * w + x];
    Edt1d(f.data(), d.data(), w, v, z);
    // The root waits until the second pass, as the row step needs squared distances.
    for (int x = 0; x < w; ++x) g[static_cast<size_t>(y) * w + x] = std::sqrt(d[x]);
  }
  return g;
}

}  // namespace tavrin::assetgen
