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

// One desktop session, in the order it runs: the output files, the window and the renderer, the
// form the flags ask for with its sound and settings, the script, the loop, and what is written
// after it. The members are destroyed in reverse order, so whatever listens to the form goes first.
class DesktopSession {
 public:
  explicit DesktopSession(const Options& options)
      : options_(options), firstFrameProbe_(options.benchChild == "first-frame"), phases_(firstFrameProbe_) {}
  int Run();

 private:
  bool IsGame() const { return !options_.testScene && !options_.kitDemo; }
  bool OpenOutputFiles();
  bool OpenWindowAndRenderer();
  void MakeForm();
  void FitFormToWindow();
  void StartSoundAndSettings();
  int StartScript();
  platform::LoopHooks MakeHooks();
  void AddSoundAndPadHooks(platform::LoopHooks& hooks);
  void AfterFirstFrame();
  platform::LoopOptions MakeLoopOptions();
  int Finish();
  void Report(const std::string& message) { std::cerr << "tavrin: " << message << "\n"; }

  const Options& options_;
  const bool firstFrameProbe_;
  PhaseTimer phases_;
  std::string error_;
  common::AtomicFileStream recordFile_;
  common::AtomicFile dumpFile_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<TForm> form_;
  uint32_t seed_ = 0;
  float minW_ = 0, minH_ = 0;  // the smallest layout size (the game's)
  std::unique_ptr<GameAudio> sound_;
  game::PlayerSettings* settings_ = nullptr;
  std::unique_ptr<WindowSettings> windowSettings_;
  std::unique_ptr<game::ScriptRunner> runner_;
  std::unique_ptr<game::ScriptRecorder> recorder_;
  FrameRateMeter frameRate_;
  int exitCode_ = 0;
  std::unique_ptr<platform::Gamepads> pads_;
  int focusListener_ = 0;
};

int DesktopSession::Run() {
  // From here on SIGINT and SIGTERM end the run through the main loop, with its files written.
  platform::InstallStopSignalHandlers();
  if (!OpenOutputFiles() || !OpenWindowAndRenderer()) return 1;
  MakeForm();
  FitFormToWindow();
  StartSoundAndSettings();
  if (const int rc = StartScript(); rc != 0) return rc;
  const platform::LoopHooks hooks = MakeHooks();
  const platform::LoopOptions loopOptions = MakeLoopOptions();
  platform::RunMainLoop(*window_, *form_, hooks, loopOptions);
  return Finish();
}

// The files asked for are created first: a path that cannot be written stops the run before it
// starts. Each takes its name only once written (a recording, once its first line is), so a run
// that fails leaves the earlier file as it was.
bool DesktopSession::OpenOutputFiles() {
  if (!options_.record.empty() && !recordFile_.Open(options_.record)) {
    Report(WriteError("the recording", options_.record, recordFile_.Error()));
    return false;
  }
  if (!options_.dumpOnExit.empty() && !dumpFile_.Open(options_.dumpOnExit)) {
    Report(WriteError("the final state", options_.dumpOnExit, dumpFile_.Error()));
    return false;
  }
  return true;
}

bool DesktopSession::OpenWindowAndRenderer() {
  RendererWarmUp warmUp;  // the fonts are looked up while the window opens
  platform::WindowOptions windowOptions;
  windowOptions.clientWidth = options_.width;
  windowOptions.clientHeight = options_.height;
  window_ = platform::Window::Open(windowOptions, error_);
  if (!window_) {
    Report(error_);
    return false;
  }
  phases_.Mark("window");
  if (firstFrameProbe_) {
    const std::string& outcome = window_->GlWarmUp();
    std::cerr << "gl warm-up: " << (outcome.empty() ? "done" : outcome) << "\n";
  }
  warmUp.Wait();
  renderer_ = FrameRenderer::Create(error_);
  if (!renderer_) {
    Report(error_);
    return false;
  }
  phases_.Mark("renderer");
  return true;
}

void DesktopSession::MakeForm() {
  if (options_.testScene) {
    form_ = CreateTestSceneForm(std::cout);
  } else if (options_.kitDemo) {
    std::string problem;
    form_ = MakeKitDemoForm(options_.kitDemoFile, &problem);
    // The terrain falls back to the built-in one: the reason goes to the terminal as well.
    if (!problem.empty()) Report(problem + "; showing the built-in terrain");
  } else {
    tUrlOpen::SetOpener([](const std::string& url) { return platform::OpenUrl(url); });
    game::GameOptions gameOptions;
    // A recording names its seed, so the game is seeded with a known one even when none was given.
    gameOptions.seed = options_.seed;
    gameOptions.configDir = options_.configDir ? options_.configDir : game::UserConfigDir();
    gameOptions.dataDir = options_.dataDir ? options_.dataDir : game::UserDataDir();
    gameOptions.notify = [](const std::string& notice) { std::cerr << "tavrin: " << notice << "\n"; };
    if (!options_.record.empty() && !gameOptions.seed) gameOptions.seed = game::TRandomGenerator::ClockSeed();
    form_ = game::CreateMainForm(gameOptions);
    seed_ = *gameOptions.seed;
    // A script (or a recording played as one) never writes the player's own settings file; with
    // --config-dir it writes to the folder it was given.
    if (game::PlayerSettings* own = game::SettingsOf(*form_); own && !options_.script.empty() && !options_.configDir)
      own->LeaveFileUnchanged();
  }
  phases_.Mark("form");
}

void DesktopSession::FitFormToWindow() {
  window_->SetTitle(form_->Caption);
  // The game keeps a smallest layout size (the main loop refits the form on every resize).
  if (IsGame()) {
    minW_ = game::kMinFormWidth;
    minH_ = game::kMinFormHeight;
  }
  int w = 0, h = 0;
  window_->DrawableSize(w, h);
  const platform::FormFit fit = platform::FitForm(w, h, minW_, minH_);
  form_->SetClientSize(fit.width, fit.height);
}

void DesktopSession::StartSoundAndSettings() {
  // The sound starts beside the game (its device opens on a thread of its own once the first frame
  // is shown) and hears the events of the script too.
  if (IsGame()) {
    // The flags win over the settings for this run.
    const game::Settings& saved = game::SettingsOf(*form_)->Get();
    audio::VolumeSettings volumes;
    volumes.muted = options_.mute || saved.mute;
    volumes.effects = options_.volume.value_or(saved.effectsVolume);
    volumes.music = options_.musicVolume.value_or(saved.musicVolume);
    const char* trace = std::getenv("TAVRIN_AUDIO_TRACE");
    sound_ = std::make_unique<GameAudio>(*form_, volumes, std::cerr, trace && *trace == '1');
  }
  settings_ = game::SettingsOf(*form_);
  // Fullscreen, the render scale and the sound follow the settings as they change (the script's
  // changes too).
  if (settings_) {
    windowSettings_ = std::make_unique<WindowSettings>(
        *settings_,
        WindowSettings::Targets{.setFullscreen = [this](bool on) { window_->SetFullscreen(on); },
                                .sound = sound_ ? &sound_->Engine() : nullptr},
        options_.renderScale);
  }
}

// Returns 0, or the exit code that ends the run before the loop.
int DesktopSession::StartScript() {
  // The runner is made before anything can fire the timer: its dump counts firings from here, as a
  // headless run's does.
  if (!options_.script.empty() || dumpFile_.IsOpen()) runner_ = game::MakeScriptRunner(*form_, std::cout);
  if (recordFile_.IsOpen()) {
    recorder_ = std::make_unique<game::ScriptRecorder>(*form_, recordFile_, seed_, options_.record);
    if (!recordFile_.good()) {
      Report(WriteError("the recording", options_.record, recordFile_.Error()));
      return 1;
    }
  }
  if (!options_.script.empty()) return RunScriptFile(options_.script, *runner_, recorder_.get());
  return 0;
}

platform::LoopHooks DesktopSession::MakeHooks() {
  platform::LoopHooks hooks;
  const float flagScale = options_.renderScale.value_or(1.f);
  hooks.render = [this, flagScale](int pw, int ph, float pixelsPerUnit) {
    error_ = renderer_->Render(*form_, pw, ph, windowSettings_ ? windowSettings_->RenderScale() : flagScale,
                               pixelsPerUnit);
    if (settings_) frameRate_.Frame(platform::NowSeconds(), [&](double fps) { game::ShowFrameRate(*form_, fps); });
    phases_.Mark("frame");
    if (error_.empty()) return true;
    Report(error_);
    exitCode_ = 1;
    return false;
  };
  if (!options_.screenshot.empty()) {
    hooks.beforePresent = [this](uint64_t frame) {
      if (frame < uint64_t(options_.frames)) return true;
      if (!renderer_->WriteScreenshot(options_.screenshot, error_)) {
        Report(error_);
        exitCode_ = 1;
      }
      return false;
    };
  }
  if (firstFrameProbe_) {
    // The first frame is what start-up is timed to; a second one shows what the first cost extra
    // (textures uploaded, shaders compiled on first use).
    hooks.afterPresent = [this](uint64_t frame) {
      phases_.Mark("present");
      if (frame == 1) std::cout << "presented" << std::endl;
      return frame < 2;
    };
  }
  if (options_.quitAfterScript && !hooks.beforePresent) {
    // The scripted state is shown for one frame, then the run ends.
    hooks.afterPresent = [](uint64_t) { return false; };
  }
  if (windowSettings_) {
    // F11 (and M, below) change the setting too, saved as the settings screen saves it.
    hooks.fullscreenChanged = [this](bool on) {
      std::string saveError;
      if (!windowSettings_->FullscreenChanged(on, saveError)) Report(saveError);
    };
  }
  AddSoundAndPadHooks(hooks);
  hooks.afterPresent = [this, then = std::move(hooks.afterPresent)](uint64_t frame) {
    const bool more = !then || then(frame);
    if (frame == 1 && more) AfterFirstFrame();
    return more;
  };
  return hooks;
}

void DesktopSession::AddSoundAndPadHooks(platform::LoopHooks& hooks) {
  if (sound_) {
    hooks.afterClock = [this](double now) { sound_->Frame(now); };
    hooks.afterEvent = [this](const SDL_Event& e) { sound_->AfterEvent(e); };
    hooks.toggleMute = [this] {
      sound_->ToggleMute();
      std::string saveError;
      if (windowSettings_ && !windowSettings_->MuteChanged(sound_->Engine().Volumes().muted, saveError))
        Report(saveError);
    };
  }
  // Gamepads drive the game (plugged in now or later); a hit makes them rumble. They are looked
  // for once the first frame is shown (AfterFirstFrame); until then there are none.
  if (IsGame()) {
    hooks.event = [this](const SDL_Event& e) { return pads_ && pads_->Handle(e); };
    if (auto* game = dynamic_cast<TfMain*>(form_.get()))
      game->OnRumble = [this](float strength, uint32_t ms) {
        if (pads_) pads_->Rumble(strength, ms);
      };
  }
}

// What the first frame does not need waits until it is on screen: the window's icon (a picture
// converted and sent to the X server) and the gamepads (SDL's search for devices). Pads already
// plugged in then arrive as "added" events.
void DesktopSession::AfterFirstFrame() {
  window_->EndGlWarmUp();
  if (const tavrin::assets::Image* icon = tavrin::assets::Find("icon"))
    window_->SetIcon(icon->width, icon->height, icon->rgba);
  if (IsGame()) pads_ = std::make_unique<platform::Gamepads>(*form_);
}

platform::LoopOptions DesktopSession::MakeLoopOptions() {
  platform::LoopOptions loopOptions;
  // A screenshot shows exactly the scripted state, and so does the one frame after a script.
  loopOptions.clockRuns = options_.screenshot.empty() && !options_.quitAfterScript;
  // Nor does another window taking the focus meanwhile pause it and cover the view.
  // (A listener after the form's own, so that a setting changed by the script does not undo it.)
  if (!loopOptions.clockRuns && settings_)
    if (auto* game = dynamic_cast<TfMain*>(form_.get()))
      focusListener_ = settings_->AddListener([game](const game::Settings&) { game->pauseOnFocusLoss = false; });
  loopOptions.minFormWidth = minW_;
  loopOptions.minFormHeight = minH_;
  return loopOptions;
}

// After the loop: the sound stops, the settings and the files asked for are written.
int DesktopSession::Finish() {
  windowSettings_.reset();  // it holds the sound engine
  sound_.reset();
  if (auto* game = dynamic_cast<TfMain*>(form_.get())) game->OnRumble = nullptr;
  if (settings_) {
    settings_->RemoveListener(focusListener_);
    // Changes the settings screen had not written yet (the window closed over it).
    if (!settings_->Save(error_)) Report(error_);
  }
  tUrlOpen::SetOpener({});
  if (recorder_) recorder_->Finish();
  if (recordFile_.IsOpen() && !recordFile_.Commit()) {
    // Cut back to its last whole line: a recording as far as it could be written.
    Report(WriteError("the recording", options_.record, recordFile_.Error()));
    exitCode_ = 1;
  }
  if (dumpFile_.IsOpen() && !CommitText(dumpFile_, "the final state", runner_->DumpText(), error_)) {
    Report(error_);
    exitCode_ = 1;
  }
  return exitCode_;
}

}  // namespace

int RunWindowed(const Options& options) {
  DesktopSession session(options);
  return session.Run();
}

}  // namespace app
