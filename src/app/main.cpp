// tavrin: parses the command line and runs the game windowed or headless.
#include <malloc.h>
#include <iostream>
#include <string>
#include <vector>
#include "app/bench_mode.h"
#include "app/cli_options.h"
#include "app/headless_run.h"
#include "app/output_file.h"
#include "app/replay_run.h"
#include "app/sheet_run.h"
#include "app/windowed_run.h"

int main(int argc, char** argv) {
  // Blocks of 1 MiB and more (a software renderer's textures, pictures in passing) are mapped on their
  // own and go back to the system when freed. Left to itself the C library raises this limit to the
  // largest block freed so far, and textures of a few MiB made later then settle in the heap, whose
  // freed holes stay with the process (some 15 MiB over a game).
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::cerr << "tavrin: " << parsed.error << "\n" << app::UsageLine() << "Try 'tavrin --help' for more information.\n";
    return 2;
  }
  const app::Options& o = parsed.options;
  if (o.help) {
    std::cout << app::HelpText();
    return 0;
  }
  if (o.version) {
    std::cout << app::VersionText();
    return 0;
  }
  if (std::string conflict; !app::OutputsAreDistinct(o, conflict)) {
    std::cerr << "tavrin: " << conflict << "\n" << app::UsageLine() << "Try 'tavrin --help' for more information.\n";
    return 2;
  }
  if (!o.assetSheet.empty()) return app::WriteAssetSheet(o.assetSheet);
  if (o.headless) return app::RunHeadless(o);
  if (o.bench) return app::RunBench(o);
  if (!o.replay.empty()) return app::RunReplay(o);
  return app::RunWindowed(o);
}
