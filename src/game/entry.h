#pragma once
// What the application's entry point needs from the game: the main form, and the script driver
// that feeds it commands (headless, or into the real window before it runs on its own).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class TForm;

namespace game {

struct GameOptions {
  std::optional<uint32_t> seed;  // none: seeded from the clock
  // The player's folders: settings.json in the first, records.json in the second. None: nothing is
  // read or written there (the settings and records live in memory for the run).
  std::optional<std::string> configDir, dataDir;
  // Tells the player something about those files (one that was corrupt and set aside…).
  std::function<void(const std::string&)> notify;
};

// Builds the main form with its whole scene and overlay, then raises its create event: it ends on
// the menu screen. The form is sized by the caller (SetClientSize).
std::unique_ptr<TForm> CreateMainForm(const GameOptions& options);

// The settings in force on a form made by CreateMainForm (the window applies its own part:
// fullscreen, render scale, the frame rate's display).
// Null for any other form.
class PlayerSettings;
PlayerSettings* SettingsOf(TForm& form);
// Shows `framesPerSecond` in the frame rate's corner, while the settings ask for it.
void ShowFrameRate(TForm& form, double framesPerSecond);

// The smallest client size, in form units, at which the dashboard's fixed-size parts (the post-it,
// the console screen, the joystick) fit side by side in a 16:9 or 16:10 window. A smaller window
// shows the form at this size, scaled down.
inline constexpr float kMinFormWidth = 1600, kMinFormHeight = 900;

// Runs script commands against a form made by CreateMainForm; `dump` prints to `out`.
class ScriptRunner {
 public:
  virtual ~ScriptRunner() = default;
  // Runs one line (1-based number lineNo). On a bad line returns false, sets `error` to
  // "script:LINE: message", and the line has had no effect.
  virtual bool RunLine(const std::string& line, int lineNo, std::string& error) = 0;
  // The state as `dump` prints it (one line of JSON, without the line end).
  virtual std::string DumpText() const = 0;
};
std::unique_ptr<ScriptRunner> MakeScriptRunner(TForm& form, std::ostream& out);

}  // namespace game
