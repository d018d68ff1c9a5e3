/*
 * Turns the program's arguments into an Options value or one error message, and holds the usage,
 * help and version texts. ParseCommandLine walks the arguments once: flags without a value are set
 * directly, the others go through the table of setters in ValueFlags, which check their text with
 * the small parsers at the top. CheckCombination then looks at the finished options as a whole, so
 * the order of flags on the command line does not matter to it. An empty error string means
 * success throughout.
 */
#include "app/cli_options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#ifndef TAVRIN_VERSION
// Stands in when the build defines no version. A definition from the build must expand to text in
// quotes, since VersionText appends it to a string.
#define TAVRIN_VERSION "0.0.0"
#endif

namespace app {
namespace {

// Accepts the text only when the whole of it is one unsigned number: from_chars skips no leading
// spaces and stops at the first non-digit, so " 5" and "5x" both fail, and a number too big for 64
// bits fails through ec. `out` can be changed even when the result is false: "101" with a max of
// 100 leaves 101 there. Callers therefore read into a local and copy it after success.
bool ParseUint(const std::string& s, uint64_t max, uint64_t& out) {
  if (s.empty() || s[0] == '+' || s[0] == '-') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out <= max;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. Both sides are checked before w and h are written, so a bad size leaves the
// caller's values as they were.
bool ParseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  uint64_t a = 0, b = 0;
  if (!ParseUint(s.substr(0, x), 16384, a) || !ParseUint(s.substr(x + 1), 16384, b)) return false;
  // ParseUint checks only the upper bound, so "0x600" gets this far and is refused here.
  if (a < 16 || b < 16) return false;
  w = int(a);
  h = int(b);
  return true;
}

// from_chars also reads "inf" and "nan", hence the isfinite test. It expects a point as the
// decimal separator whatever the locale. Negative numbers pass; the range is the caller's to
// check.
bool ParseFloat(const std::string& s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

using Setter = std::function<std::string(Options&, const std::string&)>;

// Flags that take a value, and how each value is read (returns an error message, empty when good).
const std::map<std::string, Setter>& ValueFlags() {
  // Built on the first call and shared by later ones. A new flag with a value needs only an entry
  // here to be parsed, but CheckCombination and the help texts have to be updated by hand.
  static const std::map<std::string, Setter> flags{
      {"--seed", [](Options& o, const std::string& v) -> std::string {
         uint64_t n = 0;
         // The limit makes the cast below lossless: 4294967296 fits in n but is refused instead of
         // wrapping to seed 0.
         if (!ParseUint(v, UINT32_MAX, n)) return "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
         o.seed = uint32_t(n);
         return {};
       }},
      {"--size", [](Options& o, const std::string& v) -> std::string {
         if (!ParseSize(v, o.width, o.height))
           return "--size needs WIDTHxHEIGHT in pixels (16 to 16384 each), such as 1280x720, not '" + v + "'";
         return {};
       }},
      {"--script", [](Options& o, const std::string& v) -> std::string {
         // Only an empty name is refused here; the file is not opened, so a missing one is not
         // noticed at this stage.
         if (v.empty()) return "--script needs a file name ('-' for standard input)";
         o.script = v;
         return {};
       }},
      {"--screenshot", [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--screenshot needs a file name";
         o.screenshot = v;
         return {};
       }},
      {"--record", [](Options& o, const std::string& v) -> std::string {
         // The unsigned cast in the loop matters where char is signed: without it the bytes of a
         // UTF-8 accented letter would be negative, compare below 0x20 and be refused as control
         // characters.
         if (v.empty()) return "--record needs a file name";
         // The recording's first line names it in a replay command: a line end in the name would
         // split that line and run the rest as script.
         for (const char c : v)
           if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
             return "--record: the file name has a control character (a line end or a tab); choose another name";
         o.record = v;
         return {};
       }},
      {"--replay", [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--replay needs the file name of a recording";
         o.replay = v;
         return {};
       }},
      {"--dump-on-exit", [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--dump-on-exit needs a file name";
         o.dumpOnExit = v;
         return {};
       }},
      {"--config-dir", [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--config-dir needs a folder";
         o.configDir = v;
         return {};
       }},
      {"--data-dir", [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--data-dir needs a folder";
         o.dataDir = v;
         return {};
       }},
      {"--frames", [](Options& o, const std::string& v) -> std::string {
         uint64_t n = 0;
         // ParseUint has no lower bound, so 0 needs its own test.
         if (!ParseUint(v, 100000, n) || n < 1) return "--frames needs a whole number from 1 to 100000, not '" + v + "'";
         o.frames = int(n);
         return {};
       }},
      {"--render-scale", [](Options& o, const std::string& v) -> std::string {
         float s = 0;
         // A NaN would slip through both comparisons, as each is false for it; ParseFloat has
         // already turned it away. The two ends, 0.25 and 1, are accepted.
         if (!ParseFloat(v, s) || s < 0.25f || s > 1.f)
           return "--render-scale needs a number from 0.25 to 1, not '" + v + "'";
         o.renderScale = s;
         return {};
       }},
      {"--asset-sheet", [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "--asset-sheet needs a file name";
         o.assetSheet = v;
         return {};
       }},
      {"--volume", [](Options& o, const std::string& v) -> std::string {
         uint64_t n = 0;
         if (!ParseUint(v, 100, n)) return "--volume needs a whole number from 0 to 100, not '" + v + "'";
         o.volume = int(n);
         return {};
       }},
      {"--music-volume", [](Options& o, const std::string& v) -> std::string {
         uint64_t n = 0;
         if (!ParseUint(v, 100, n)) return "--music-volume needs a whole number from 0 to 100, not '" + v + "'";
         o.musicVolume = int(n);
         return {};
       }},
      {"--bench-child", [](Options& o, const std::string& v) -> std::string {
         // BenchStartup starts the program again with this flag to time its first frame. It is not
         // in the usage or help text.
         if (v != "first-frame") return "--bench-child takes 'first-frame', not '" + v + "'";
         o.benchChild = v;
         return {};
       }},
  };
  return flags;
}

// Combinations that make no sense.
std::string CheckCombination(const Options& o) {
  // These options need something drawn, which a headless run does not do.
  const bool windowedOnly = !o.screenshot.empty() || o.renderScale || o.testScene || o.bench || o.kitDemo;
  if (o.headless && windowedOnly)
    return "--headless draws nothing: it cannot be used with --screenshot, --render-scale, --test-scene, "
           "--kit-demo or --bench";
  if (o.kitDemo && (o.testScene || !o.script.empty() || o.seed || o.bench))
    return "--kit-demo cannot be used with --test-scene, --script, --seed or --bench";
  if (o.headless && (o.mute || o.volume || o.musicVolume))
    return "--headless plays no sound: it cannot be used with --mute, --volume or --music-volume";
  // Has to come before the test that --headless has a script: `--headless --replay FILE` would
  // otherwise be told that --script is lacking, without learning that the recording itself can be
  // given to it.
  if (!o.replay.empty() && o.headless)
    return "--replay plays a recording in a window: to replay it headless, give it to --script";
  if (!o.replay.empty() && (!o.script.empty() || !o.record.empty() || o.testScene || o.kitDemo || o.bench))
    return "--replay plays a recording on its own: not with --script, --record, --test-scene, --kit-demo or --bench";
  // Reached only once the drawing, sound and replay conflicts are ruled out, so someone with
  // several mistakes hears of the conflict first.
  if (o.headless && o.script.empty()) return "--headless needs --script FILE";
  // A replay counts as a script here, since it too has an end at which the window can close.
  if (o.quitAfterScript && o.script.empty() && o.replay.empty())
    return "--quit-after-script needs --script FILE (or --replay FILE)";
  if (!o.record.empty() && o.headless)
    return "--record records a window's inputs: to run a recording headless, give it to --script";
  // --dump-on-exit is allowed with --headless, unlike --record, which is why the two are tested
  // together only against the modes that do not run the game.
  if ((!o.record.empty() || !o.dumpOnExit.empty()) && (o.testScene || o.kitDemo || o.bench))
    return "--record and --dump-on-exit work on the game: not with --test-scene, --kit-demo or --bench";
  if (o.testScene && (!o.script.empty() || o.seed)) return "--test-scene cannot be used with --script or --seed";
  if (!o.assetSheet.empty() && (o.headless || !o.script.empty() || !o.screenshot.empty() || o.testScene || o.bench ||
                                !o.record.empty() || !o.dumpOnExit.empty() || !o.replay.empty()))
    return "--asset-sheet writes the art's contact sheet and exits: use it on its own";
  if (o.bench && (!o.script.empty() || !o.screenshot.empty())) return "--bench cannot be used with --script or --screenshot";
  return {};
}

}  // namespace

// `args` must not include the program's own name: it would be taken for an unexpected argument.
// Parsing stops at the first error, and r.options then holds whatever was set before it, so
// callers must look at r.error first. When a flag with a value is repeated, the last one wins.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    // Absent and empty are different: `--script=` carries an empty value, which the setter
    // refuses, whereas a plain `--script` takes the next argument.
    std::optional<std::string> value;
    if (flag.rfind("--", 0) == 0) {
      const auto eq = flag.find('=');
      // The first '=' splits, so `--record=a=b.txt` names the file "a=b.txt". A single-dash
      // argument is never split: `-h=1` stays whole and ends as an unknown option.
      if (eq != std::string::npos) {
        value = flag.substr(eq + 1);
        // Cuts off the value as well as the '=', so it must follow the copy made above.
        flag.resize(eq);
      }
    }
    // A flag added to this condition needs its own branch in the chain below too, because the
    // final else takes whatever remains to be --bench.
    if (flag == "--help" || flag == "-h" || flag == "--version" || flag == "--headless" || flag == "--test-scene" ||
        flag == "--bench" || flag == "--quit-after-script" || flag == "--mute") {
      if (value) {
        r.error = "option '" + flag + "' takes no value";
        return r;
      }
      if (flag == "--help" || flag == "-h") o.help = true;
      else if (flag == "--version") o.version = true;
      else if (flag == "--headless") o.headless = true;
      else if (flag == "--test-scene") o.testScene = true;
      else if (flag == "--quit-after-script") o.quitAfterScript = true;
      else if (flag == "--mute") o.mute = true;
      else o.bench = true;
      continue;
    }
    if (flag == "--kit-demo") {
      // The heightmap picture is optional: the next argument, unless it is another flag.
      o.kitDemo = true;
      // With `--kit-demo map.png --mute` the picture is taken and --mute is left for the next turn
      // of the loop. A name that begins with a dash can only be given in the '=' form.
      if (value) o.kitDemoFile = *value;
      else if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) o.kitDemoFile = args[++i];
      continue;
    }
    const auto it = ValueFlags().find(flag);
    if (it == ValueFlags().end()) {
      // A leading dash decides the wording: `--sede` is an unknown option, a stray `map.png` an
      // unexpected argument. Names must match exactly; abbreviations are not recognised.
      r.error = flag.rfind("-", 0) == 0 ? "unknown option '" + flag + "'" : "unexpected argument '" + flag + "'";
      return r;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        r.error = "option '" + flag + "' needs a value";
        return r;
      }
      // Taken whatever it starts with, unlike the picture of --kit-demo. This lets `--script -`
      // mean standard input and lets `--volume -5` reach the setter, whose message states the
      // range. It also means that `--script --mute` asks for a file called "--mute".
      value = args[++i];
    }
    r.error = it->second(o, *value);
    if (!r.error.empty()) return r;
  }
  // The loop has read the whole line by now, so `--headless --help` skips the combination check,
  // but `--help --nope` has already returned with an error.
  if (o.help || o.version) return r;  // they win over everything else, as GNU programs do
  r.error = CheckCombination(o);
  return r;
}

// Ends with a line break, which HelpText relies on when it puts its own first line straight after.
std::string UsageLine() {
  return "Usage: tavrin [--size WxH] [--seed N] [--script FILE [--quit-after-script]] [--record FILE]\n"
         "              [--dump-on-exit FILE] [--screenshot FILE.png [--frames N]] [--render-scale S]\n"
         "              [--mute] [--volume N] [--music-volume N]\n"
         "              [--config-dir DIR] [--data-dir DIR]\n"
         "              | --headless --script FILE [--dump-on-exit FILE] | --replay FILE | --test-scene\n"
         "              | --kit-demo [FILE]\n"
         "              | --asset-sheet FILE.png | --bench | --help | --version\n";
}

// The ranges and defaults are plain text, tied to nothing in the parser: a change to a limit in
// ValueFlags, such as 0.25 to 1 for --render-scale, must be repeated here.
std::string HelpText() {
  return UsageLine() +
         "Tavrin: a first-person arcade space shooter. Fly the ship, shoot the saucers, collect the boxes.\n"
         "\n"
         "With no option the game opens maximised on its menu.\n"
         "\n"
         "  --size WxH            fixed client size in pixels (headless default 1920x1080)\n"
         "  --seed N              seed of the game's random numbers (default: from the clock)\n"
         "  --script FILE         run the script's commands first ('-' reads standard input);\n"
         "                        in a window the game goes on from there\n"
         "  --quit-after-script   end the windowed run once the script has played\n"
         "  --record FILE         write every input the window receives, with the timer firing it\n"
         "                        came at, as a script; its first line gives the command that\n"
         "                        replays it headless to the same state (attach it to a bug report)\n"
         "  --dump-on-exit FILE   write the final state, as the script's dump command prints it\n"
         "  --replay FILE         watch a recording made with --record in a window at real speed\n"
         "                        (Space pauses, + and - set the speed from x0.25 to x8); at its end\n"
         "                        the state is the headless replay's; --quit-after-script closes then\n"
         "  --config-dir DIR      keep the settings in DIR/settings.json (default: $XDG_CONFIG_HOME/tavrin,\n"
         "                        or ~/.config/tavrin; a headless run reads none unless given this)\n"
         "  --data-dir DIR        keep the records in DIR/records.json (default: $XDG_DATA_HOME/tavrin,\n"
         "                        or ~/.local/share/tavrin; a headless run keeps none unless given this)\n"
         "  --headless            no window and no OpenGL: run the script and exit\n"
         "  --screenshot FILE.png after the script, render N frames (time stands still), write the\n"
         "                        picture and exit\n"
         "  --frames N            frames rendered before the screenshot (default 3)\n"
         "  --render-scale S      draw the 3D view at S (0.25 to 1) of the window's size (default 1)\n"
         "  --mute                start with the sound off (M turns it on and off in the window)\n"
         "  --volume N            loudness of the sound effects, 0 to 100 (default 80)\n"
         "  --music-volume N      loudness of the music, 0 to 100 (default 50)\n"
         "  --test-scene          show the renderer's test scene instead of the game\n"
         "  --kit-demo [FILE]     the component kit's showcase: a terrain from FILE (a PNG heightmap) or a built-in one\n"
         "  --asset-sheet FILE.png  write a contact sheet of every texture and picture, then exit\n"
         "  --bench               measure start-up, frame pacing and the animation timer; print figures\n"
         "  --help                show this help and exit\n"
         "  --version             show the version and exit\n"
         "\n"
         "Keys in the game (letters by the character they type; the settings can rebind them):\n"
         "  Z or Up: accelerate    S or Down: brake    Q or Left: turn left    D or Right: turn right\n"
         "  Space: fire    Esc: stop the ship    P: pause (also when the window loses the focus)\n"
         "  Mouse: drag the joystick (grey circle) to orient the ship\n"
         "  F11: fullscreen on / off    M: sound on / off\n"
         "In the menu and dialogs: arrows or Tab move the focus, Return or Space press it, Esc closes\n"
         "\"How to play\", Return presses the end-of-game \"Ok\".\n"
         "Gamepad: left stick orients the ship, right trigger accelerates, left trigger brakes, A fires,\n"
         "B stops, Start pauses; in the menu the d-pad moves the focus, A presses, B goes back.\n"
         "\n"
         "Exit status: 0 on success, 1 on a run-time error, 2 on a bad command line or script line.\n";
}

// The first piece is made a std::string because two string literals cannot be joined with +. With
// the fallback version the result is "tavrin 0.0.0" and a line break.
std::string VersionText() { return std::string("tavrin ") + TAVRIN_VERSION + "\n"; }

}  // namespace app
