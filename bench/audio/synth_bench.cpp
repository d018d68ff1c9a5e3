// How long the synthesiser takes to make each sound and the whole set, on one core (CPU time):
// the sounds are made at start-up, on the audio layer's own thread, and must cost under 100 ms.
#include <benchmark/benchmark.h>

#include "audio/synth/sound_bank.h"

namespace {

void MakeOne(benchmark::State& state, audio::SoundId id) {
  for (auto _ : state) {
    audio::SampleBuffer b = audio::Synthesise(id);
    benchmark::DoNotOptimize(b.samples.data());
  }
  state.counters["seconds_of_sound"] = audio::Synthesise(id).Seconds();
}

void MakeEverything(benchmark::State& state) {
  for (auto _ : state) {
    audio::SoundBank bank = audio::SynthesiseAll();
    benchmark::DoNotOptimize(bank[0].samples.data());
  }
}

}  // namespace

BENCHMARK_CAPTURE(MakeOne, saucer_destroyed, audio::SoundId::SaucerDestroyed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MakeOne, victory, audio::SoundId::Victory)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MakeOne, ambient_pad, audio::SoundId::AmbientPad)->Unit(benchmark::kMillisecond);
BENCHMARK(MakeEverything)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
