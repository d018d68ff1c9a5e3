#pragma once
// The command line of `tavrin`: what it asks for, parsed strictly (an unknown flag or a malformed
// value is a usage error, exit code 2).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<uint32_t> seed;
  int width = 0, height = 0;           // 0: headless 1920x1080, windowed maximised
  std::string script;                  // "-" reads standard input
  std::string screenshot;              // PNG written after the script and `frames` frames
  std::string record;                  // every input of the windowed run, written as a script
  std::string dumpOnExit;              // the final state, as the script's `dump` prints it
  std::string replay;                  // a recording to watch in a window at real speed
  std::optional<std::string> configDir;  // settings.json here (default: the XDG folder; headless: none)
  std::optional<std::string> dataDir;    // records.json here (default: the XDG folder; headless: none)
  bool quitAfterScript = false;        // a windowed run ends once its script has played
  int frames = 3;
  std::optional<float> renderScale;    // none: chosen from the GL renderer
  std::string assetSheet;              // writes the contact sheet of the art and exits
  bool testScene = false;              // the built-in scene for looking at the renderer
  bool kitDemo = false;                // the kit showcase instead of the game
  std::string kitDemoFile;             // its heightmap picture (empty: the built-in terrain)
  bool mute = false;                   // the game starts muted (M unmutes it)
  std::optional<int> volume;           // effects volume, 0 to 100 (none: the default)
  std::optional<int> musicVolume;      // music volume, 0 to 100 (none: the default)
  bool bench = false;                  // measuring mode
  std::string benchChild;              // internal: "first-frame" (used by --bench)
  bool help = false, version = false;
};

// Result of parsing: the options, or the one-line reason the command line is wrong.
struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

// Parses argv[1..]. Flags take their value as the next argument or after '=' (--size=640x480).
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The full --help text, the --version text, and the short usage reminder printed with errors.
std::string HelpText();
std::string VersionText();
std::string UsageLine();

}  // namespace app
