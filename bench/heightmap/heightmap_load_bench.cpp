// Loading a heightmap file as the kit demo does (read, header check, decode, blur, mesh) for square
// pictures of 256, 512 and 1024 pixels and the largest size accepted (1040), with the peak memory
// the load adds; and the refusal of a 2048 x 2048 file, which costs only its header.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "kit/NVXHeightmap.h"
#include "kit/NVXImageLoader.h"

#include <stb_image_write.h>  // compiled once, in tavrin_stb

namespace {

// A value of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when it cannot be read.
int64_t StatusKb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::stoll(line.substr(key.size() + 1));
  return 0;
}

// Starts a new peak of resident memory (Linux 4.0 and later). Large blocks are mapped and unmapped
// on their own (no growing threshold), so each load's memory comes and goes with it and the
// kernel updates the peak as it is given back.
void ResetPeak() {
  static const bool fixedThreshold = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
  (void)fixedThreshold;
  std::ofstream("/proc/self/clear_refs") << "5";
}

// A PNG file of an n x n terrain picture in the temporary folder.
std::string TerrainFile(int n) {
  std::vector<uint8_t> px(size_t(n) * n * 4);
  std::mt19937 rng(7);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      uint8_t* p = &px[(size_t(y) * n + x) * 4];
      p[0] = p[1] = p[2] = uint8_t((x * 7 + y * 3 + rng() % 32) & 0xFF);
      p[3] = 255;
    }
  const std::string path = "/tmp/tavrin_hm_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".png";
  stbi_write_png(path.c_str(), n, n, 4, px.data(), n * 4);
  return path;
}

void BM_LoadHeightmapFile(benchmark::State& state) {
  const std::string path = TerrainFile(int(state.range(0)));
  int64_t peakKb = 0;
  for (auto _ : state) {
    const int64_t before = StatusKb("VmRSS");
    ResetPeak();
    {
      TNVXHeightmap m;
      m.SetFlou(2);
      m.SetUseRamp(true);
      m.loadHeightmapFromFile(path);
      benchmark::DoNotOptimize(m.Data.Vertices.data());
    }
    peakKb = std::max(peakKb, StatusKb("VmHWM") - before);
  }
  std::remove(path.c_str());
  state.counters["peak_MB"] = double(peakKb) / 1024.0;
  state.counters["MB_per_budget"] = double(NVXHeightmapMesh::kBudgetBytes >> 20);
}
BENCHMARK(BM_LoadHeightmapFile)->Arg(256)->Arg(512)->Arg(1024)->Arg(1040)->Unit(benchmark::kMillisecond);

void BM_RefuseHeightmapFile2048(benchmark::State& state) {
  const std::string path = TerrainFile(2048);
  for (auto _ : state) {
    TNVXHeightmap m;
    try {
      m.loadHeightmapFromFile(path);
      state.SkipWithError("a 2048 x 2048 file was accepted");
    } catch (const EInvalidImage&) {
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_RefuseHeightmapFile2048)->Unit(benchmark::kMillisecond);

}  // namespace
