// How long each picture takes to paint (wall time, all cores), and the whole set one after another.
// Generation at build time is meant to stay well under 10 s on two cores.
#include <benchmark/benchmark.h>

#include "assets/gen/recipes.h"

namespace {

void PaintOne(benchmark::State& state, const char* name) {
  const tavrin::assetgen::Recipe* r = tavrin::assetgen::FindRecipe(name);
  if (r == nullptr) {
    state.SkipWithError("unknown recipe");
    return;
  }
  for (auto _ : state) {
    tavrin::assetgen::Picture p = tavrin::assetgen::Paint(*r);
    benchmark::DoNotOptimize(p.rgba.data());
  }
  state.counters["pixels"] = static_cast<double>(r->width) * r->height;
}

void PaintEverything(benchmark::State& state) {
  for (auto _ : state)
    for (const tavrin::assetgen::Recipe& r : tavrin::assetgen::Recipes()) {
      tavrin::assetgen::Picture p = tavrin::assetgen::Paint(r);
      benchmark::DoNotOptimize(p.rgba.data());
    }
}

}  // namespace

BENCHMARK_CAPTURE(PaintOne, sky, "tmsSky")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(PaintOne, star, "lmsStar")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(PaintOne, ocean_planet, "lmsPlanetBlue")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(PaintOne, desert_planet, "lmsRedPlanet")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(PaintOne, cockpit, "imgTableauBord")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(PaintOne, logo, "Image1")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PaintEverything)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
