#include "app/windowed_run.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include "app/cli_options.h"
#include "app/game_audio.h"
#include "app/output_file.h"
#include "app/render_glue.h"
#include "app/script_source.h"
#include "app/test_scene.h"
#include "app/window_settings.h"
#include "assets/assets.h"
#include "common/atomic_file.h"
#include "common/atomic_file_stream.h"
#include "kit_demo/KitDemoForm.h"
#include "framework/form.h"
#include "game/entry.h"
#include "game/random.h"
#include "game/script/script_recorder.h"
#include "game/settings/player_settings.h"
#include "game/settings/xdg_paths.h"
#include "game/uMain.h"
#include "game/uURL.h"
#include "platform/form_scale.h"
#include "platform/gamepads.h"
#include "platform/main_loop.h"
#include "platform/stop_signals.h"
#include "platform/url_opener.h"
#include "platform/window.h"

namespace app {

namespace {

// Start-up phases, written to standard error by the first-frame probe of --bench.
class PhaseTimer {
 public:
  explicit PhaseTimer(bool on) : on_(on), last_(platform::NowSeconds()) {}
  void Mark(const char* phase) {
    if (!on_) return;
    const double now = platform::NowSeconds();
    std::cerr << "phase " << phase << ' ' << int((now - last_) * 1000 + 0.5) << " ms\n";
    last_ = now;
  }

 private:
  bool on_;
  double last_;
};

// Frames per second over each half second of drawing.
class FrameRateMeter {
 public:
  template <class Show>
  void Frame(double now, Show&& show) {
    if (frames_++ == 0) start_ = now;
    if (now - start_ >= 0.5) {
      show(double(frames_ - 1) / (now - start_));
      frames_ = 1;
      start_ = now;
    }
  }

 private:
  uint64_t frames_ = 0;
  double start_ = 0;
};

}  // namespace

int RunWindowed(const Options& options) {
  const bool firstFrameProbe = options.benchChild == "first-frame";
  PhaseTimer phases(firstFrameProbe);
  // From here on SIGINT and SIGTERM end the run through the main loop, with its files written.
  platform::InstallStopSignalHandlers();
  std::string error;
  // The files asked for are created first: a path that cannot be written stops the run before it
  // starts. Each takes its name only once written (a recording, once its first line is), so a run
  // that fails leaves the earlier file as it was.
  common::AtomicFileStream recordFile;
  common::AtomicFile dumpFile;
  if (!options.record.empty() && !recordFile.Open(options.record)) {
    std::cerr << "tavrin: " << WriteError("the recording", options.record, recordFile.Error()) << "\n";
    return 1;
  }
  if (!options.dumpOnExit.empty() && !dumpFile.Open(options.dumpOnExit)) {
    std::cerr << "tavrin: " << WriteError("the final state", options.dumpOnExit, dumpFile.Error()) << "\n";
    return 1;
  }
  platform::WindowOptions windowOptions;
  windowOptions.clientWidth = options.width;
  windowOptions.clientHeight = options.height;
  std::unique_ptr<platform::Window> window = platform::Window::Open(windowOptions, error);
  if (!window) {
    std::cerr << "tavrin: " << error << "\n";
    return 1;
  }
  if (const tavrin::assets::Image* icon = tavrin::assets::Find("icon"))
    window->SetIcon(icon->width, icon->height, icon->rgba);
  phases.Mark("window");
  std::unique_ptr<FrameRenderer> renderer = FrameRenderer::Create(error);
  if (!renderer) {
    std::cerr << "tavrin: " << error << "\n";
    return 1;
  }
  phases.Mark("renderer");

  std::unique_ptr<TForm> form;
  uint32_t seed = 0;
  if (options.testScene) {
    form = CreateTestSceneForm(std::cout);
  } else if (options.kitDemo) {
    std::string problem;
    form = MakeKitDemoForm(options.kitDemoFile, &problem);
    // The terrain falls back to the built-in one: the reason goes to the terminal as well.
    if (!problem.empty()) std::cerr << "tavrin: " << problem << "; showing the built-in terrain\n";
  } else {
    tUrlOpen::SetOpener([](const std::string& url) { return platform::OpenUrl(url); });
    game::GameOptions gameOptions;
    // A recording names its seed, so the game is seeded with a known one even when none was given.
    gameOptions.seed = options.seed;
    gameOptions.configDir = options.configDir ? options.configDir : game::UserConfigDir();
    gameOptions.dataDir = options.dataDir ? options.dataDir : game::UserDataDir();
    gameOptions.notify = [](const std::string& notice) { std::cerr << "tavrin: " << notice << "\n"; };
    if (!options.record.empty() && !gameOptions.seed) gameOptions.seed = game::TRandomGenerator::ClockSeed();
    form = game::CreateMainForm(gameOptions);
    seed = *gameOptions.seed;
    // A script (or a recording played as one) never writes the player's own settings file; with
    // --config-dir it writes to the folder it was given.
    if (game::PlayerSettings* own = game::SettingsOf(*form); own && !options.script.empty() && !options.configDir)
      own->LeaveFileUnchanged();
  }
  phases.Mark("form");
  window->SetTitle(form->Caption);
  // The game keeps a smallest layout size (the main loop refits the form on every resize).
  const bool isGame = !options.testScene && !options.kitDemo;
  const float minW = isGame ? game::kMinFormWidth : 0.f, minH = isGame ? game::kMinFormHeight : 0.f;
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  const platform::FormFit fit = platform::FitForm(w, h, minW, minH);
  form->SetClientSize(fit.width, fit.height);

  // The sound starts beside the game (its device opens on a thread of its own once the first frame
  // is shown) and hears the events of the script too.
  std::unique_ptr<GameAudio> sound;
  if (isGame) {
    // The flags win over the settings for this run.
    const game::Settings& saved = game::SettingsOf(*form)->Get();
    audio::VolumeSettings volumes;
    volumes.muted = options.mute || saved.mute;
    volumes.effects = options.volume.value_or(saved.effectsVolume);
    volumes.music = options.musicVolume.value_or(saved.musicVolume);
    const char* trace = std::getenv("TAVRIN_AUDIO_TRACE");
    sound = std::make_unique<GameAudio>(*form, volumes, std::cerr, trace && *trace == '1');
  }

  game::PlayerSettings* settings = game::SettingsOf(*form);
  // Fullscreen, the render scale and the sound follow the settings as they change (the script's
  // changes too).
  std::unique_ptr<WindowSettings> windowSettings;
  if (settings) {
    windowSettings = std::make_unique<WindowSettings>(
        *settings,
        WindowSettings::Targets{.setFullscreen = [&window](bool on) { window->SetFullscreen(on); },
                                .sound = sound ? &sound->Engine() : nullptr},
        options.renderScale);
  }

  // The runner is made before anything can fire the timer: its dump counts firings from here, as a
  // headless run's does.
  std::unique_ptr<game::ScriptRunner> runner;
  if (!options.script.empty() || dumpFile.IsOpen()) runner = game::MakeScriptRunner(*form, std::cout);
  std::unique_ptr<game::ScriptRecorder> recorder;
  if (recordFile.IsOpen()) {
    recorder = std::make_unique<game::ScriptRecorder>(*form, recordFile, seed, options.record);
    if (!recordFile.good()) {
      std::cerr << "tavrin: " << WriteError("the recording", options.record, recordFile.Error()) << "\n";
      return 1;
    }
  }
  if (!options.script.empty()) {
    if (const int rc = RunScriptFile(options.script, *runner, recorder.get()); rc != 0) return rc;
  }

  FrameRateMeter frameRate;
  const float flagScale = options.renderScale.value_or(1.f);
  int exitCode = 0;
  platform::LoopHooks hooks;
  hooks.render = [&](int pw, int ph, float pixelsPerUnit) {
    error = renderer->Render(*form, pw, ph, windowSettings ? windowSettings->RenderScale() : flagScale, pixelsPerUnit);
    if (settings) frameRate.Frame(platform::NowSeconds(), [&](double fps) { game::ShowFrameRate(*form, fps); });
    phases.Mark("frame");
    if (error.empty()) return true;
    std::cerr << "tavrin: " << error << "\n";
    exitCode = 1;
    return false;
  };
  if (!options.screenshot.empty()) {
    hooks.beforePresent = [&](uint64_t frame) {
      if (frame < uint64_t(options.frames)) return true;
      if (!renderer->WriteScreenshot(options.screenshot, error)) {
        std::cerr << "tavrin: " << error << "\n";
        exitCode = 1;
      }
      return false;
    };
  }
  if (firstFrameProbe) {
    // The first frame is what start-up is timed to; a second one shows what the first cost extra
    // (textures uploaded, shaders compiled on first use).
    hooks.afterPresent = [&](uint64_t frame) {
      phases.Mark("present");
      if (frame == 1) std::cout << "presented" << std::endl;
      return frame < 2;
    };
  }
  if (options.quitAfterScript && !hooks.beforePresent) {
    // The scripted state is shown for one frame, then the run ends.
    hooks.afterPresent = [](uint64_t) { return false; };
  }
  if (windowSettings) {
    // F11 (and M, below) change the setting too, saved as the settings screen saves it.
    hooks.fullscreenChanged = [&](bool on) {
      std::string saveError;
      if (!windowSettings->FullscreenChanged(on, saveError)) std::cerr << "tavrin: " << saveError << "\n";
    };
  }
  if (sound) {
    hooks.afterClock = [&](double now) { sound->Frame(now); };
    hooks.afterEvent = [&](const SDL_Event& e) { sound->AfterEvent(e); };
    hooks.toggleMute = [&] {
      sound->ToggleMute();
      std::string saveError;
      if (windowSettings && !windowSettings->MuteChanged(sound->Engine().Volumes().muted, saveError))
        std::cerr << "tavrin: " << saveError << "\n";
    };
  }
  // Gamepads drive the game (plugged in now or later); a hit makes them rumble.
  std::unique_ptr<platform::Gamepads> pads;
  if (isGame) {
    pads = std::make_unique<platform::Gamepads>(*form);
    hooks.event = [&pads](const SDL_Event& e) { return pads->Handle(e); };
    if (auto* game = dynamic_cast<TfMain*>(form.get()))
      game->OnRumble = [&pads](float strength, uint32_t ms) { pads->Rumble(strength, ms); };
  }
  platform::LoopOptions loopOptions;
  // A screenshot shows exactly the scripted state, and so does the one frame after a script.
  loopOptions.clockRuns = options.screenshot.empty() && !options.quitAfterScript;
  // Nor does another window taking the focus meanwhile pause it and cover the view.
  // (A listener after the form's own, so that a setting changed by the script does not undo it.)
  int focusListener = 0;
  if (!loopOptions.clockRuns && settings)
    if (auto* game = dynamic_cast<TfMain*>(form.get()))
      focusListener = settings->AddListener([game](const game::Settings&) { game->pauseOnFocusLoss = false; });
  loopOptions.minFormWidth = minW;
  loopOptions.minFormHeight = minH;
  platform::RunMainLoop(*window, *form, hooks, loopOptions);
  windowSettings.reset();  // it holds the sound engine
  sound.reset();
  if (auto* game = dynamic_cast<TfMain*>(form.get())) game->OnRumble = nullptr;
  if (settings) {
    settings->RemoveListener(focusListener);
    // Changes the settings screen had not written yet (the window closed over it).
    if (!settings->Save(error)) std::cerr << "tavrin: " << error << "\n";
  }
  tUrlOpen::SetOpener({});
  if (recorder) recorder->Finish();
  if (recordFile.IsOpen() && !recordFile.Commit()) {
    // Cut back to its last whole line: a recording as far as it could be written.
    std::cerr << "tavrin: " << WriteError("the recording", options.record, recordFile.Error()) << "\n";
    exitCode = 1;
  }
  if (dumpFile.IsOpen() && !CommitText(dumpFile, "the final state", runner->DumpText(), error)) {
    std::cerr << "tavrin: " << error << "\n";
    exitCode = 1;
  }
  return exitCode;
}

}  // namespace app
