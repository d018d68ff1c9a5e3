#pragma once
// Feeds the lines of a script file (or standard input for "-") to the game's script runner.
#include <string>

namespace game {
class ScriptRunner;
class ScriptRecorder;
}

namespace app {

// Runs every line of `path` through `runner`. Returns 0 when all ran, 2 when the file cannot be read
// or a line is bad (its message is printed on standard error, nothing after it runs).
// With a recorder, each line that ran is recorded as it stands.
int RunScriptFile(const std::string& path, game::ScriptRunner& runner, game::ScriptRecorder* recorder = nullptr);

}  // namespace app
