#include "app/bench_mode.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>
#include "app/cli_options.h"
#include "app/process_probe.h"
#include "app/render_glue.h"
#include "framework/animation.h"
#include "framework/form.h"
#include "platform/main_loop.h"
#include "platform/window.h"

namespace app {
namespace {

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string SelfPath() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// Phase lines of the first-frame probe ("phase window 512 ms"), gathered by name in order.
void GatherPhases(const std::string& text, std::vector<std::pair<std::string, std::vector<double>>>& phases) {
  std::istringstream in(text);
  size_t index = 0;
  for (std::string word, name; in >> word;) {
    double ms = 0;
    if (word != "phase" || !(in >> name >> ms)) continue;
    in >> word;  // "ms"
    if (index >= phases.size()) phases.push_back({name, {}});
    phases[index++].second.push_back(ms);
  }
}

// Start-up is timed from the spawn to the child's "presented" line, the game and the bare program
// run in pairs, which goes first taking turns, so that both see the same machine. Window creation
// dominates both and swings with the load by hundreds of milliseconds: the figures are medians of
// many pairs, and each pair's own ratio is given too, with its spread.
void BenchStartup() {
  const std::string self = SelfPath();
  const std::string bare = (std::filesystem::path(self).parent_path() / "tavrin-bare-present").string();
  constexpr int kRuns = 11;
  std::vector<double> bareTimes, appTimes, pairRatios;
  std::vector<std::pair<std::string, std::vector<double>>> phases;
  int warmedUp = 0;  // runs where the driver was warmed up beside the first present
  for (int i = 0; i < kRuns; ++i) {
    std::string errors;
    double a = -1, b = -1;
    if (i % 2 == 0) b = SecondsUntilLine({bare}, "presented");
    a = SecondsUntilLine({self, "--bench-child", "first-frame"}, "presented", &errors);
    if (i % 2 == 1) b = SecondsUntilLine({bare}, "presented");
    if (b >= 0) bareTimes.push_back(b);
    if (a >= 0) appTimes.push_back(a);
    if (a >= 0 && b > 0) pairRatios.push_back(a / b);
    GatherPhases(errors, phases);
    warmedUp += errors.find("gl warm-up: done") != std::string::npos;
  }
  const double b = Median(bareTimes), a = Median(appTimes);
  std::printf("start-up to first presented frame (median of %d, maximised window):\n", kRuns);
  if (b < 0 || a < 0 || pairRatios.empty()) {
    std::printf("  could not run %s (%zu/%d runs)\n", b < 0 ? bare.c_str() : "the game", b < 0 ? bareTimes.size() : appTimes.size(),
                kRuns);
    return;
  }
  std::sort(pairRatios.begin(), pairRatios.end());
  std::printf("  bare SDL + GL program  %7.1f ms\n  tavrin (menu)          %7.1f ms\n"
              "  ratio                  %7.2f (target <= 1.3)\n"
              "  ratio within each pair %7.2f median, %.2f to %.2f\n",
              b * 1e3, a * 1e3, a / b, Median(pairRatios), pairRatios.front(), pairRatios.back());
  std::printf("  tavrin's phases (median ms): ");
  for (size_t i = 0; i < phases.size(); ++i)
    std::printf("%s%s%s %.0f", i ? ", " : "", phases[i].first.c_str(), i >= 5 ? " (frame 2)" : "",
                Median(phases[i].second));
  std::printf("\n  (window: SDL, GL context, a cleared frame shown; frame: drawing submitted; present: the\n"
              "   swap, where a software renderer does the drawing)\n");
  std::printf("  GL driver warmed up beside the first present in %d of %d runs\n", warmedUp, kRuns);
}

// Runs the test scene in `window` for `seconds`, each frame made `extra` seconds slower.
platform::LoopStats RunFor(platform::Window& window, FrameRenderer& renderer, TForm& form, double seconds,
                           bool pace, double extra) {
  platform::LoopHooks hooks;
  hooks.render = [&](int w, int h, float pixelsPerUnit) {
    const bool ok = renderer.Render(form, w, h, 1.f, pixelsPerUnit).empty();
    if (extra > 0) std::this_thread::sleep_for(std::chrono::duration<double>(extra));
    return ok;
  };
  platform::LoopOptions options;
  options.pace = pace;
  options.maxSeconds = seconds;
  return platform::RunMainLoop(window, form, hooks, options);
}

}  // namespace

int RunBench(const Options& options) {
  std::printf("tavrin --bench\n");
  BenchStartup();

  platform::WindowOptions wo;
  wo.clientWidth = options.width > 0 ? options.width : 640;
  wo.clientHeight = options.height > 0 ? options.height : 360;
  std::string error;
  auto window = platform::Window::Open(wo, error);
  if (!window) {
    std::cerr << "tavrin: " << error << "\n";
    return 1;
  }
  auto renderer = FrameRenderer::Create(error);
  if (!renderer) {
    std::cerr << "tavrin: " << error << "\n";
    return 1;
  }
  // An empty form: drawing costs next to nothing, so what shows is the pacing and the timer.
  TForm form;
  form.Caption = "Tavrin bench";
  std::printf("GL: %s, %s; vsync %s; display refresh %d Hz\n", window->GlRenderer().c_str(),
              window->GlVersion().c_str(), window->Vsync() ? "on" : "unavailable", window->RefreshRate());

  std::printf("frame pacing, empty form at %dx%d, 2 s each:\n", wo.clientWidth, wo.clientHeight);
  const auto uncapped = RunFor(*window, *renderer, form, 2.0, false, 0);
  const auto capped = RunFor(*window, *renderer, form, 2.0, true, 0);
  std::printf("  uncapped   %7.1f frames/s\n", double(uncapped.frames) / uncapped.seconds);
  std::printf("  capped     %7.1f frames/s (cap %s)\n", double(capped.frames) / capped.seconds,
              capped.pacingRate > 0 ? (std::to_string(int(capped.pacingRate)) + " Hz").c_str() : "vsync");

  std::printf("animation timer under slow frames (2 s each; one firing per 10 ms expected):\n");
  for (double extra : {0.0, 0.040, 0.120, 0.400}) {
    const auto s = RunFor(*window, *renderer, form, 2.0, true, extra);
    const double perFrame = s.seconds / double(std::max<uint64_t>(s.frames, 1));
    // Catch-up is capped at 0.25 s per frame: frames longer than that lose the excess.
    const double owed = perFrame > TAnimationClock::kMaxCatchUp
                            ? s.clockSeconds * TAnimationClock::kMaxCatchUp / perFrame
                            : s.clockSeconds;
    std::printf("  frames of %6.1f ms (longest %6.1f): %4llu firings for %.3f s of clock = one per %5.2f ms"
                " (%.0f owed)\n",
                perFrame * 1e3, s.longestStep * 1e3, static_cast<unsigned long long>(s.firings), s.clockSeconds,
                s.firings ? s.clockSeconds * 1e3 / double(s.firings) : 0.0, owed / TAnimator::kInterval);
  }
  return 0;
}

}  // namespace app
