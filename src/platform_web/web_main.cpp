// tavrin in a browser: the game's form on the page's WebGL2 canvas. The browser's frame callback
// feeds real time to the same 10 ms animation clock as the desktop's loop, and draws one frame.
// The page's address may hold `seed=N` and `script=LINES` (the desktop's --script language, lines
// separated by newlines): the script runs before the first frame, and the state it ends in is
// published to the page (web_page.h). With `record` in the address, every input is recorded as a
// script, as the desktop's --record does; the page offers it as a download (which ends it). The
// sound starts at the player's first press, as browsers require (web_sound.h). The settings and
// records are the desktop's files, kept in the browser's storage (web_storage.h).
#include <emscripten.h>
#include <sys/stat.h>
#include <charconv>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include "framework/animation.h"
#include "framework/form.h"
#include "game/entry.h"
#include "game/random.h"
#include "game/script/script_recorder.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_json.h"
#include "game/uURL.h"
#include "platform/form_scale.h"
#include "game/uMain.h"
#include "platform_web/web_canvas.h"
#include "platform_web/web_fullscreen.h"
#include "platform_web/web_gamepad.h"
#include "platform_web/web_input.h"
#include "platform_web/web_pack_data.h"
#include "platform_web/web_page.h"
#include "platform_web/web_sound.h"
#include "platform_web/web_storage.h"
#include "render/renderer.h"

namespace {

struct WebGame {
  platform_web::WebCanvas canvas;
  render::Renderer renderer;
  std::unique_ptr<TForm> form;
  std::unique_ptr<platform_web::WebInput> input;
  std::unique_ptr<platform_web::WebSound> sound;
  std::unique_ptr<platform_web::WebGamepads> pads;
  std::unique_ptr<platform_web::WebFullscreen> fullscreen;
  std::unique_ptr<game::ScriptRunner> runner;
  std::ostringstream scriptOutput;
  std::ostringstream recording;
  std::unique_ptr<game::ScriptRecorder> recorder;
  std::unique_ptr<TAnimationClock> clock;
  double last = 0;
  float pixelsPerUnit = 1;
  float renderScale = 1;  // of the 3D view (the settings')
  float unitsPerCssPixel = 1;
  float formW = 0, formH = 0;  // the form's client size in form units
  bool drawn = false;
  webpack::ArtState art = webpack::ArtState::Loading;
  bool waiting = false;  // a game waits for the art
  uint64_t rateFrames = 0;  // frames since rateStart, for the frame rate the settings may show
  double rateStart = 0;
};

WebGame* g_game = nullptr;

// Sizes the form to the canvas (the game's smallest layout scaled down in a small window).
void FitForm(WebGame& g) {
  if (g.canvas.PixelWidth() <= 0 || g.canvas.PixelHeight() <= 0) return;
  const platform::FormFit fit =
      platform::FitForm(g.canvas.PixelWidth(), g.canvas.PixelHeight(), game::kMinFormWidth, game::kMinFormHeight);
  g.form->SetClientSize(fit.width, fit.height);
  g.formW = fit.width;
  g.formH = fit.height;
  g.pixelsPerUnit = fit.pixelsPerUnit;
  g.unitsPerCssPixel = float(g.canvas.DevicePixelRatio()) / fit.pixelsPerUnit;
  g.input->SetScale(g.unitsPerCssPixel);
}

void Stop(const std::string& message) {
  emscripten_cancel_main_loop();
  platform_web::ShowError(message);
}

// Bytes of the art file put in place a frame: a few milliseconds' work.
constexpr size_t kArtBytesPerFrame = size_t(4) << 20;

// Takes in the next slice of the art; true while a game must wait for the rest (only the menu's
// screens can be shown without it).
bool WaitForArt(WebGame& g) {
  if (g.art == webpack::ArtState::Loading) {
    std::string error;
    g.art = webpack::PumpArt(kArtBytesPerFrame, error);
    if (g.art == webpack::ArtState::Failed) platform_web::ShowError("Tavrin could not load its art: " + error);
  }
  const auto* game = dynamic_cast<const TfMain*>(g.form.get());
  const bool wait = g.art != webpack::ArtState::Ready && game && !game->layMenu->Visible();
  if (wait != g.waiting && g.art != webpack::ArtState::Failed)
    platform_web::ShowWaiting(wait ? "Loading the game's art…" : "");
  g.waiting = wait;
  return wait;
}

void Frame() {
  WebGame& g = *g_game;
  if (g.canvas.FollowWindow()) FitForm(g);
  // The pads are polled with the other input, before the clock.
  g.pads->Poll([&g] {
    g.sound->Gesture();
    g.fullscreen->Gesture();
  });
  g.fullscreen->Frame();
  const double now = emscripten_get_now() / 1000.0;
  if (WaitForArt(g)) {
    g.last = now;  // the game's time stands still meanwhile
    return;
  }
  g.clock->Advance(now - g.last);
  g.last = now;
  g.sound->Frame(now);
  if (g.form->CloseRequested()) {
    emscripten_cancel_main_loop();
    platform_web::ShowError("The game has ended. Reload the page to play again.");
    return;
  }
  if (g.canvas.PixelWidth() <= 0 || g.canvas.PixelHeight() <= 0) return;
  const std::string error =
      g.renderer.RenderFrame(*g.form, g.canvas.PixelWidth(), g.canvas.PixelHeight(), g.renderScale, g.pixelsPerUnit);
  if (!error.empty()) return Stop(error);
  // Frames per second over each half second of drawing, as the desktop's window shows them.
  if (g.rateFrames++ == 0) g.rateStart = now;
  if (now - g.rateStart >= 0.5) {
    game::ShowFrameRate(*g.form, double(g.rateFrames - 1) / (now - g.rateStart));
    g.rateFrames = 1;
    g.rateStart = now;
  }
  if (!g.drawn) {
    g.drawn = true;
    platform_web::MarkFirstFrame();
  } else {
    g.sound->Prepare();  // a sound a frame, so that the player's first press only opens the device
  }
}

// Runs the address's script; false (with the message shown) on a bad line.
bool RunPageScript(WebGame& g, const std::string& script) {
  std::istringstream lines(script);
  std::string line, error;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (g.recorder) g.recorder->BeginScriptLine();
    const bool ran = g.runner->RunLine(line, n, error);
    if (g.recorder) g.recorder->EndScriptLine(line, ran);
    if (!ran) {
      platform_web::ShowError(error);
      return false;
    }
  }
  platform_web::PublishScriptResult(g.runner->DumpText(), g.scriptOutput.str(), g.formW, g.formH);
  return true;
}

}  // namespace

// The current state as the script's `dump` prints it, for the page (null before the game runs).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tavrin_dump() {
  static std::string text;
  if (!g_game || !g_game->runner) return nullptr;
  text = g_game->runner->DumpText();
  return text.c_str();
}

// Ends the recording and returns it (null when the page asked for none); the page saves it as a file.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tavrin_take_recording() {
  static std::string text;
  if (!g_game || !g_game->recorder) return nullptr;
  g_game->recorder->Finish();
  text = g_game->recording.str();
  return text.c_str();
}

// The settings in force, as settings.json holds them (null before the game runs).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tavrin_settings() {
  static std::string text;
  game::PlayerSettings* settings = g_game ? game::SettingsOf(*g_game->form) : nullptr;
  if (!settings) return nullptr;
  text = game::SettingsToJson(settings->Get()).dump();
  return text.c_str();
}

// The centre of a named control, shown, in the page's CSS pixels ("X Y"; null when there is no
// such control or it is hidden): where a test presses to reach it as a player would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tavrin_control_point(const char* name) {
  static std::string text;
  auto* control = g_game ? g_game->form->Find<TControl>(name) : nullptr;
  if (!control || !control->IsEffectivelyVisible()) return nullptr;
  const TPointF p = control->LocalToAbsolute({control->Width() / 2, control->Height() / 2});
  text = std::to_string(p.X / g_game->unitsPerCssPixel) + " " + std::to_string(p.Y / g_game->unitsPerCssPixel);
  return text.c_str();
}

// The page is being hidden or left: settings changed but not yet saved (the settings screen still
// open) are saved, as the desktop does when its window closes.
extern "C" EMSCRIPTEN_KEEPALIVE void tavrin_page_hidden() {
  game::PlayerSettings* settings = g_game ? game::SettingsOf(*g_game->form) : nullptr;
  std::string error;
  if (settings && !settings->Save(error)) platform_web::ShowNotice(error);
}

int main() {
  platform_web::MarkPhase("main");
  // Emscripten's C library starts with a umask of 0777, under which the game's files (made with
  // 0666 less the umask, as on the desktop) could not even be read back. A usual one instead.
  ::umask(022);
  if (const std::string& why = webpack::Pack().error; !why.empty()) {
    platform_web::ShowError(why);
    return 1;
  }
  game::GameOptions options;
  if (platform_web::HasPageParam("seed")) {
    const std::string text = platform_web::PageParam("seed");
    uint32_t seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size()) {
      platform_web::ShowError("the address's seed '" + text + "' is not a whole number from 0 to 4294967295");
      return 1;
    }
    options.seed = seed;
  }
  auto* g = new WebGame();  // lives as long as the page
  std::string error;
  platform_web::MarkPhase("pack");
  if (!g->canvas.Open(error) || !g->renderer.Init(error)) {
    platform_web::ShowError(error);
    return 1;
  }
  platform_web::MarkPhase("renderer");
  tUrlOpen::SetOpener([](const std::string& url) { return platform_web::OpenLink(url); });
  // A recording names its seed, so the game is seeded with a known one even when none was given.
  const bool record = platform_web::HasPageParam("record");
  if (record && !options.seed) options.seed = game::TRandomGenerator::ClockSeed();
  options.configDir = platform_web::kConfigDir;
  options.dataDir = platform_web::kDataDir;
  options.notify = [](const std::string& notice) { platform_web::ShowNotice(notice); };
  if (const std::string why = platform_web::StorageProblem(); !why.empty())
    platform_web::ShowNotice("the browser's storage cannot be used (" + why +
                             "): settings and records last only while this page is open");
  g->form = game::CreateMainForm(options);
  platform_web::MarkPhase("form");
  // A script in the address reads the player's settings but never changes what is stored, as a
  // script on the desktop leaves the settings file alone.
  const bool scripted = platform_web::HasPageParam("script");
  game::PlayerSettings* settings = game::SettingsOf(*g->form);
  if (settings && scripted) settings->LeaveFileUnchanged();
  g->input = std::make_unique<platform_web::WebInput>(*g->form);
  FitForm(*g);
  // The sound hears the script's events too; its device opens at the player's first press.
  g->sound = std::make_unique<platform_web::WebSound>(*g->form);
  platform_web::WebSound& sound = *g->sound;
  // The browser's fullscreen follows the setting; leaving it by the browser's own means changes the
  // setting, saved at once.
  g->fullscreen = std::make_unique<platform_web::WebFullscreen>([settings](bool on) {
    if (!settings) return;
    game::Settings s = settings->Get();
    s.fullscreen = on;
    settings->Set(s);
    std::string why;
    if (!settings->Save(why)) platform_web::ShowNotice(why);
  });
  platform_web::WebFullscreen& fullscreen = *g->fullscreen;
  g->input->SetHooks({[&sound, &fullscreen] {
                        sound.Gesture();
                        fullscreen.Gesture();
                      },
                      [&sound](bool leftDown, bool leftUp) { sound.AfterPointer(leftDown, leftUp); },
                      [&sound] { sound.ToggleMute(); }});
  if (settings)
    settings->AddListener([g](const game::Settings& s) {
      g->sound->ApplySettings(s);
      g->fullscreen->Apply(s.fullscreen);
      g->renderScale = s.renderScale;
    });
  // Gamepads drive the game as on the desktop; a hit makes them rumble.
  g->pads = std::make_unique<platform_web::WebGamepads>(*g->form);
  if (auto* game = dynamic_cast<TfMain*>(g->form.get()))
    game->OnRumble = [](float strength, uint32_t ms) { platform_web::WebGamepads::Rumble(strength, ms); };
  // The runner is made before anything fires the timer: its dump counts firings from here.
  g->runner = game::MakeScriptRunner(*g->form, g->scriptOutput);
  if (record)
    g->recorder = std::make_unique<game::ScriptRecorder>(*g->form, g->recording, *options.seed, "tavrin-recording.txt");
  if (scripted) {
    // The page loaded the art first: a script may play at once.
    g->art = webpack::PumpArt(SIZE_MAX, error);
    if (g->art != webpack::ArtState::Ready) {
      platform_web::ShowError("Tavrin could not load its art: " + error);
      return 1;
    }
    if (!RunPageScript(*g, platform_web::PageParam("script"))) return 1;
  }
  g->input->Attach();
  g->clock = std::make_unique<TAnimationClock>(TAnimator::Default());
  g->last = emscripten_get_now() / 1000.0;
  g_game = g;
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
