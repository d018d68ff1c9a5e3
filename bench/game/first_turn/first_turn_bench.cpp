// The first 10 s of a game as a player starts it: the menu's first frames, Play, then the ship
// turning all the way round at an even pace while the game runs, one frame drawn (and finished with
// glFinish) every 1/F s of game time. Prints the first space frame, the median and the longest of
// the turning frames and the longest against the median (the target is at most 2): a part of the
// scene that costs extra the first time it comes into view shows as one long frame. Run it under
// Xvfb for the software renderer. Reports figures only; it never fails on them.
#include <epoxy/gl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include "bench_gl.h"
#include "framework/animation.h"
#include "game/entry.h"
#include "game/uMain.h"
#include "kit/NVXPlayerPosition.h"
#include "render/renderer.h"

namespace {

double Ms(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  // --frames N is the frames drawn per second of game time here.
  benchgl::FrameArgs args;
  if (!benchgl::ParseFrameArgs(argc, argv, "first_turn_bench", args)) return 2;
  const int W = args.width, H = args.height, fps = std::max(args.frames, 1);
  benchgl::HiddenGLWindow window("first_turn_bench", W, H);
  if (!window.Ok()) return 1;
  {
    render::Renderer renderer;
    if (std::string err; !renderer.Init(err)) {
      std::fprintf(stderr, "first_turn_bench: %s\n", err.c_str());
      return 1;
    }
    auto form = game::CreateMainForm({.seed = 1});
    form->SetClientSize(float(W), float(H));
    auto& main = static_cast<TfMain&>(*form);
    auto frame = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      if (std::string err = renderer.RenderFrame(*form, W, H, 1.f); !err.empty())
        std::fprintf(stderr, "first_turn_bench: %s\n", err.c_str());
      glFinish();
      return Ms(t0);
    };
    // Start-up: the menu's first frame, then a few more.
    const double menuFirst = frame();
    for (int i = 0; i < 3; ++i) frame();

    main.btnPlayClick(main.btnPlay);
    constexpr double kSeconds = 10;
    const int frames = int(kSeconds * fps);
    const double firstSpace = frame();
    std::vector<double> ms;
    int fired = 0, longestAt = 0;
    for (int i = 1; i <= frames; ++i) {
      // The game's clock: 10 ms firings up to this frame's time; the heading a full turn over 10 s.
      const int due = int(double(i) * 1000.0 / fps / 10.0);
      for (; fired < due; ++fired) TAnimator::Default().Fire();
      main.NVXPlayerPosition->RotationAngle.Y = float(360.0 * i / frames);
      ms.push_back(frame());
      if (ms.back() >= ms[size_t(longestAt)]) longestAt = int(ms.size()) - 1;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2], longest = sorted.back();
    std::printf("GL renderer: %s; %d x %d, %d frames over %.0f s of game time, glFinish per frame\n",
                renderer.GLRendererName().c_str(), W, H, frames, kSeconds);
    std::printf("  menu, first frame                 %7.1f ms\n", menuFirst);
    std::printf("  space screen, first frame         %7.1f ms\n", firstSpace);
    std::printf("  turning: median frame             %7.1f ms\n", median);
    std::printf("  turning: longest frame            %7.1f ms  (at %.0f degrees)\n", longest,
                360.0 * (longestAt + 1) / frames);
    std::printf("  longest / median (target <= 2)    %7.2f\n", longest / median);
  }
  TAnimator::Default().Reset();
  return 0;
}
