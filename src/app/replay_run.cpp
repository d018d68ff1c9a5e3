/*
 * Plays a recorded script in a window. RunReplay settles the seed and size, opens the output file,
 * window and renderer, builds the form with its runner, and gives the main loop its hooks. The
 * advance hook feeds scaled time to the ReplayPlayer and sets the ended flag, which tells the
 * present hooks when to stop the loop; ViewerKeys holds the pause and speed it obeys. The hooks
 * share exitCode, and the final state is written only if that is still 0 after the loop.
 */
#include "app/replay_run.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include "common/atomic_file.h"
#include "app/cli_options.h"
#include "app/output_file.h"
#include "app/render_glue.h"
#include "app/replay_player.h"
#include "framework/animation.h"
#include "framework/form.h"
#include "game/entry.h"
#include "platform/main_loop.h"
#include "platform/window.h"

namespace app {
namespace {

// ViewerKeys.speed is an index into this table. Its clamps, 0 and 5, are the first and last
// entries, so they must change with the table; kNormalSpeed points at x1.
constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4, 8};
constexpr int kNormalSpeed = 2;

std::string SpeedText(double speed) {
  char text[16];
  std::snprintf(text, sizeof text, "%g", speed);
  return text;
}

// The viewer's own keys; every other input stays away from the game, which plays only the
// recording (a click or the window losing its focus would change what it replays).
struct ViewerKeys {
  bool paused = false;
  int speed = kNormalSpeed;
  // Starts true so that the first advance sets the window title.
  bool changed = true;

  // True means the event is used up here and does not reach the game; false leaves quitting and
  // closing the window to the main loop.
  bool Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT: return e.window.event != SDL_WINDOWEVENT_CLOSE;
      case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        // Repeats are ignored for Space, or holding it down would flip the pause over and over.
        // The speed keys do repeat, stepping until they reach an end of the table.
        if (k == SDLK_SPACE && !e.key.repeat) paused = !paused;
        else if (k == SDLK_PLUS || k == SDLK_KP_PLUS || k == SDLK_EQUALS) speed = std::min(speed + 1, 5);
        else if (k == SDLK_MINUS || k == SDLK_KP_MINUS) speed = std::max(speed - 1, 0);
        else return true;
        changed = true;
        return true;
      }
      default: return true;
    }
  }
};

bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read the recording '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Reaching the end of the file also stops getline, but only a real read error sets bad().
  if (file.bad()) {
    error = "error reading the recording '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace

int RunReplay(const Options& options) {
  std::string error;
  std::vector<std::string> lines;
  if (!ReadLines(options.replay, lines, error)) {
    std::cerr << "tavrin: " << error << "\n";
    return 2;
  }
  const RecordingHeader header = ReadRecordingHeader(lines.empty() ? "" : lines.front());
  // A seed given in the options wins over the recorded one.
  const std::optional<uint32_t> seed = options.seed ? options.seed : header.seed;
  if (!seed) {
    std::cerr << "tavrin: '" << options.replay << "' names no seed on its first line (it was not made with "
              << "--record): give it with --seed N\n";
    return 2;
  }
  // Created now, so a path that cannot be written stops the run before it starts; put in place only
  // once the replay has ended well.
  common::AtomicFile dumpFile;
  if (!options.dumpOnExit.empty() && !dumpFile.Open(options.dumpOnExit)) {
    std::cerr << "tavrin: " << WriteError("the final state", options.dumpOnExit, dumpFile.Error()) << "\n";
    return 1;
  }
  // The form is laid out at the recorded size, as the headless replay lays it out; the window shows
  // it scaled to fit.
  const int formW = header.width > 0 ? header.width : 1920, formH = header.height > 0 ? header.height : 1080;
  platform::WindowOptions windowOptions;
  windowOptions.clientWidth = options.width > 0 ? options.width : formW;
  windowOptions.clientHeight = options.height > 0 ? options.height : formH;
  std::unique_ptr<platform::Window> window = platform::Window::Open(windowOptions, error);
  if (!window) {
    std::cerr << "tavrin: " << error << "\n";
    return 1;
  }
  std::unique_ptr<FrameRenderer> renderer = FrameRenderer::Create(error);
  if (!renderer) {
    std::cerr << "tavrin: " << error << "\n";
    return 1;
  }
  game::GameOptions gameOptions;
  gameOptions.seed = seed;
  std::unique_ptr<TForm> form = game::CreateMainForm(gameOptions);
  form->SetClientSize(float(formW), float(formH));
  std::unique_ptr<game::ScriptRunner> runner = game::MakeScriptRunner(*form, std::cout);
  // The player takes the lines over, so the header has to be read from them before this. It keeps
  // a reference to the runner, which is declared earlier and so outlives it.
  ReplayPlayer player(std::move(lines), *runner);

  ViewerKeys keys;
  int exitCode = 0;
  bool ended = false;
  // Without a slash, find_last_of gives npos, and adding 1 wraps it to 0, which keeps the whole
  // name.
  const std::string name = options.replay.substr(options.replay.find_last_of('/') + 1);
  platform::LoopHooks hooks;
  hooks.event = [&](const SDL_Event& e) { return keys.Handle(e); };
  hooks.advance = [&](double seconds) {
    if (!keys.paused && !player.Finished()) {
      // A slow frame slows the replay rather than racing through it.
      const double step = std::min(seconds, TAnimationClock::kMaxCatchUp) * kSpeeds[keys.speed];
      if (!player.Advance(step, error)) {
        // Flushed first so that what the script printed comes out before the error about it.
        std::cout.flush();
        std::cerr << error << "\n";
        exitCode = 2;
        form->Close();
      }
    }
    // A failed line counts as finished too, so this also runs after an error. It happens once, to
    // refresh the title a last time.
    if (player.Finished() && !ended) {
      ended = true;
      keys.changed = true;
    }
    if (keys.changed) {
      keys.changed = false;
      window->SetTitle("Tavrin replay: " + name + (ended ? " (ended)" : keys.paused ? " (paused)" : "") + "  x" +
                       SpeedText(kSpeeds[keys.speed]) + "  [Space: pause, +/-: speed]");
    }
  };
  hooks.render = [&](int pw, int ph, float) {
    // The tighter side decides, and the form is never enlarged: a 1920x1080 form gets 0.5 in a
    // 960x540 window and 1 in a 3840x2160 one.
    const float fit = std::min({float(pw) / form->Width(), float(ph) / form->Height(), 1.f});
    error = renderer->Render(*form, pw, ph, options.renderScale.value_or(1.f), fit);
    if (error.empty()) return true;
    std::cerr << "tavrin: " << error << "\n";
    exitCode = 1;
    return false;
  };
  if (!options.screenshot.empty()) {
    // The picture of the end, once the replay is over.
    hooks.beforePresent = [&](uint64_t) {
      // Frames before the end are shown as usual. At the end the picture is taken and the loop
      // stops, whether or not it could be written.
      if (!ended) return true;
      if (!renderer->WriteScreenshot(options.screenshot, error)) {
        std::cerr << "tavrin: " << error << "\n";
        exitCode = 1;
      }
      return false;
    };
  } else if (options.quitAfterScript) {
    hooks.afterPresent = [&](uint64_t) { return !ended; };
  }
  platform::LoopOptions loopOptions;
  // The form must stay at its recorded size when the window is resized; only the fit in the render
  // hook changes.
  loopOptions.keepFormSize = true;
  platform::RunMainLoop(*window, *form, hooks, loopOptions);
  if (exitCode == 0 && dumpFile.IsOpen() && !CommitText(dumpFile, "the final state", runner->DumpText(), error)) {
    std::cerr << "tavrin: " << error << "\n";
    exitCode = 1;
  }
  return exitCode;
}

}  // namespace app
