// tavrin in a browser: the game's form on the page's WebGL2 canvas. The browser's frame callback
// feeds real time to the same 10 ms animation clock as the desktop's loop, and draws one frame.
// The page's address may hold `seed=N` and `script=LINES` (the desktop's --script language, lines
// separated by newlines): the script runs before the first frame, and the state it ends in is
// published to the page (web_page.h). With `record` in the address, every input is recorded as a
// script, as the desktop's --record does; the page offers it as a download (which ends it). The
// sound starts at the player's first press, as browsers require (web_sound.h).
#include <emscripten.h>
#include <charconv>
#include <memory>
#include <sstream>
#include <string>
#include "framework/animation.h"
#include "framework/form.h"
#include "game/entry.h"
#include "game/random.h"
#include "game/script/script_recorder.h"
#include "game/uURL.h"
#include "platform/form_scale.h"
#include "platform_web/web_canvas.h"
#include "platform_web/web_input.h"
#include "platform_web/web_pack_data.h"
#include "platform_web/web_page.h"
#include "platform_web/web_sound.h"
#include "render/renderer.h"

namespace {

struct WebGame {
  platform_web::WebCanvas canvas;
  render::Renderer renderer;
  std::unique_ptr<TForm> form;
  std::unique_ptr<platform_web::WebInput> input;
  std::unique_ptr<platform_web::WebSound> sound;
  std::unique_ptr<game::ScriptRunner> runner;
  std::ostringstream scriptOutput;
  std::ostringstream recording;
  std::unique_ptr<game::ScriptRecorder> recorder;
  std::unique_ptr<TAnimationClock> clock;
  double last = 0;
  float pixelsPerUnit = 1;
  float formW = 0, formH = 0;  // the form's client size in form units
  bool drawn = false;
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
  g.input->SetScale(float(g.canvas.DevicePixelRatio()) / fit.pixelsPerUnit);
}

void Stop(const std::string& message) {
  emscripten_cancel_main_loop();
  platform_web::ShowError(message);
}

void Frame() {
  WebGame& g = *g_game;
  if (g.canvas.FollowWindow()) FitForm(g);
  const double now = emscripten_get_now() / 1000.0;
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
      g.renderer.RenderFrame(*g.form, g.canvas.PixelWidth(), g.canvas.PixelHeight(), 1.f, g.pixelsPerUnit);
  if (!error.empty()) return Stop(error);
  if (!g.drawn) {
    g.drawn = true;
    platform_web::MarkFirstFrame();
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

int main() {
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
  if (!g->canvas.Open(error) || !g->renderer.Init(error)) {
    platform_web::ShowError(error);
    return 1;
  }
  tUrlOpen::SetOpener([](const std::string& url) { return platform_web::OpenLink(url); });
  // A recording names its seed, so the game is seeded with a known one even when none was given.
  const bool record = platform_web::HasPageParam("record");
  if (record && !options.seed) options.seed = game::TRandomGenerator::ClockSeed();
  g->form = game::CreateMainForm(options);
  g->input = std::make_unique<platform_web::WebInput>(*g->form);
  FitForm(*g);
  // The sound hears the script's events too; its device opens at the player's first press.
  g->sound = std::make_unique<platform_web::WebSound>(*g->form);
  platform_web::WebSound& sound = *g->sound;
  g->input->SetHooks({[&sound] { sound.Gesture(); },
                      [&sound](bool leftDown, bool leftUp) { sound.AfterPointer(leftDown, leftUp); },
                      [&sound] { sound.ToggleMute(); }});
  // The runner is made before anything fires the timer: its dump counts firings from here.
  g->runner = game::MakeScriptRunner(*g->form, g->scriptOutput);
  if (record)
    g->recorder = std::make_unique<game::ScriptRecorder>(*g->form, g->recording, *options.seed, "tavrin-recording.txt");
  if (platform_web::HasPageParam("script") && !RunPageScript(*g, platform_web::PageParam("script"))) return 1;
  g->input->Attach();
  g->clock = std::make_unique<TAnimationClock>(TAnimator::Default());
  g->last = emscripten_get_now() / 1000.0;
  g_game = g;
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
