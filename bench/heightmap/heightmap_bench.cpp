// Building the terrain mesh of a 1024 x 1024 picture with Flou 2, next to the bare cost of writing
// the same 4*W*H vertices and 6*W*H indices from heights already at hand; and GetHeight on a
// 64 x 64 and a 2048 x 2048 terrain, which should cost the same.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>
#include "kit/NVXHeightmap.h"

namespace {

// A picture with varied red values (a smooth pattern plus noise).
TBitmap Terrain(int n) {
  TBitmap b(n, n);
  uint8_t* p = b.MapWrite();
  std::mt19937 rng(7);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      uint8_t* px = p + (size_t(y) * n + x) * 4;
      px[0] = uint8_t((x * 7 + y * 3 + rng() % 32) & 0xFF);
      px[1] = px[2] = px[0];
      px[3] = 255;
    }
  return b;
}

void BM_BuildMesh1024Flou2(benchmark::State& state) {
  TNVXHeightmap m;
  m.SetFlou(2);
  m.loadHeightmapFromBitmap(Terrain(1024));
  for (auto _ : state) {
    m.RebuildMesh();
    benchmark::DoNotOptimize(m.Data.Vertices.data());
  }
  state.counters["vertices"] = double(m.Data.Vertices.size());
}
BENCHMARK(BM_BuildMesh1024Flou2)->Unit(benchmark::kMillisecond);

// The floor: positions, texture coordinates and indices written from a ready height grid into a
// new mesh, as plainly as it can be done.
void BM_WriteBuffersFromHeights1024(benchmark::State& state) {
  const int W = 1024, H = 1024;
  std::vector<float> heights(size_t(W + 1) * (H + 1));
  for (size_t k = 0; k < heights.size(); ++k) heights[k] = float(k % 251);
  for (auto _ : state) {
    TMeshData mesh;
    mesh.Vertices.resize(size_t(4) * W * H);
    mesh.Indices.resize(size_t(6) * W * H);
    TMeshVertex* v = mesh.Vertices.data();
    uint32_t* idx = mesh.Indices.data();
    for (int j = 0; j < H; ++j)
      for (int i = 0; i < W; ++i) {
        const float x = -W / 2.f + i, z = -H / 2.f + j;
        const float* r0 = &heights[size_t(j) * (W + 1) + i];
        const float* r1 = r0 + (W + 1);
        v[0].Position = {x, r0[0], z};
        v[1].Position = {x + 1, r0[1], z};
        v[2].Position = {x + 1, r1[1], z + 1};
        v[3].Position = {x, r1[0], z + 1};
        v[0].TexCoord = {float(i) / W, float(j) / H};
        v[1].TexCoord = {float(i + 1) / W, float(j) / H};
        v[2].TexCoord = {float(i + 1) / W, float(j + 1) / H};
        v[3].TexCoord = {float(i) / W, float(j + 1) / H};
        const uint32_t b = uint32_t((size_t(j) * W + i) * 4);
        idx[0] = b, idx[1] = b + 1, idx[2] = b + 3, idx[3] = b + 3, idx[4] = b + 1, idx[5] = b + 2;
        v += 4;
        idx += 6;
      }
    benchmark::DoNotOptimize(mesh.Vertices.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WriteBuffersFromHeights1024)->Unit(benchmark::kMillisecond);

// GetHeight on a terrain of n x n cells (node 100 x 10 x 100), over 4096 points taken at the same
// relative places whatever n is, in three patterns:
//  - cells: 16 fixed places, cycled: the lookup's own cost, data in cache;
//  - walk: a rig walking across the terrain in small steps (consecutive points a fraction of a
//    cell apart on the large terrain);
//  - scattered: random places all over: on the large terrain (940 MB of vertices) most lookups
//    miss the caches, which measures the memory, not the lookup.
enum class TPattern { Cells, Walk, Scattered };

void BM_GetHeight(benchmark::State& state, TPattern pattern) {
  const int n = int(state.range(0));
  static TNVXHeightmap* nodes[2] = {nullptr, nullptr};  // built once, kept for the whole run
  TNVXHeightmap*& m = nodes[n > 64 ? 1 : 0];
  if (!m) {
    m = new TNVXHeightmap;
    m->SetSize(100, 10, 100);
    m->loadHeightmapFromBitmap(Terrain(n));
  }
  std::vector<TPoint3D> points;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> d(-49.9f, 49.9f);
  for (int k = 0; k < 4096; ++k) {
    switch (pattern) {
      case TPattern::Cells: points.push_back({-40.f + 5.3f * float(k % 16), 0, 30.f - 4.1f * float(k % 16)}); break;
      case TPattern::Walk: points.push_back({-30.f + 0.01f * float(k), 0, 10.f + 0.004f * float(k)}); break;
      case TPattern::Scattered: points.push_back({d(rng), 0, d(rng)}); break;
    }
  }
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m->GetHeight(points[k]));
    k = (k + 1) & 4095;
  }
}
BENCHMARK_CAPTURE(BM_GetHeight, cells, TPattern::Cells)->Arg(64)->Arg(2048);
BENCHMARK_CAPTURE(BM_GetHeight, walk, TPattern::Walk)->Arg(64)->Arg(2048);
BENCHMARK_CAPTURE(BM_GetHeight, scattered, TPattern::Scattered)->Arg(64)->Arg(2048);

}  // namespace
