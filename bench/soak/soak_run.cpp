// The long soak: a seeded random player for a given amount of game time, then the figures. It
// reports; it exits non-zero only on bad arguments or when the player saw a broken invariant.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <optional>
#include <string>

#include "soak_player.h"

namespace {

std::optional<unsigned long> Number(const char* text) {
  char* end = nullptr;
  if (!text || *text < '0' || *text > '9') return std::nullopt;
  const unsigned long v = std::strtoul(text, &end, 10);
  if (*end != '\0') return std::nullopt;
  return v;
}

int Usage() {
  std::fprintf(stderr, "usage: soak_run [--game-seconds S] [--seed N]\n");
  return 2;
}

double MiB(uint64_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

// CPU time of the process, seconds: on a shared machine the real time also counts other processes.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long gameSeconds = 3600, seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--game-seconds" || arg == "--seed") && i + 1 < argc) {
      auto v = Number(argv[++i]);
      if (!v || (arg == "--seed" && *v > 0xFFFFFFFFul)) return Usage();
      (arg == "--seed" ? seed : gameSeconds) = *v;
    } else {
      return Usage();
    }
  }

  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  soak::SoakReport r;
  {
    soak::SoakPlayer player{static_cast<uint32_t>(seed)};
    r = player.Run(uint64_t(gameSeconds) * 100);  // one firing every 10 ms of game time
  }
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = CpuSeconds() - cpuStart;

  size_t won = 0, forced = 0;
  for (const auto& g : r.games) {
    won += g.won;
    forced += g.forced;
  }
  const double growth = r.rssAfterFirstGame ? 100.0 * (double(r.rssAtEnd) / double(r.rssAfterFirstGame) - 1) : 0;
  std::printf("seed                 %lu\n", seed);
  std::printf("game time            %.1f s (%llu ticks)\n", double(r.ticks) / 100, (unsigned long long)r.ticks);
  const double game = double(r.ticks) / 100;
  std::printf("real time            %.1f s (%.1f us per tick; %.0f x real time)\n", real,
              r.ticks ? 1e6 * real / double(r.ticks) : 0.0, real > 0 ? game / real : 0.0);
  std::printf("CPU time             %.1f s (%.1f us per tick; %.0f x real time)\n", cpu,
              r.ticks ? 1e6 * cpu / double(r.ticks) : 0.0, cpu > 0 ? game / cpu : 0.0);
  std::printf("games played         %zu (%zu won, %zu ended by the player forcing it)\n", r.games.size(), won, forced);
  std::printf("most shots in flight %zu\n", r.maxShotsInFlight);
  std::printf("RSS after 1st game   %.2f MiB\n", MiB(r.rssAfterFirstGame));
  std::printf("RSS at end           %.2f MiB (%+.2f %%)\n", MiB(r.rssAtEnd), growth);
  std::printf("problems             %zu\n", r.problems.size());
  for (const auto& p : r.problems) std::printf("  %s\n", p.c_str());
  return r.problems.empty() ? 0 : 1;
}
