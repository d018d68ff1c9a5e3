#pragma once
// Where a player's files go, by the XDG base directory rules: $XDG_CONFIG_HOME (settings) and
// $XDG_DATA_HOME (records) when set to an absolute path, else ~/.config and ~/.local/share; the
// game's own folder "tavrin" under it.
#include <functional>
#include <optional>
#include <string>

namespace game {

// Reads an environment variable; nothing when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
// The process environment.
std::optional<std::string> ProcessEnv(const char* name);

// The game's folders; nothing when neither the XDG variable nor HOME gives an absolute path.
std::optional<std::string> UserConfigDir(const EnvLookup& env = ProcessEnv);
std::optional<std::string> UserDataDir(const EnvLookup& env = ProcessEnv);

}  // namespace game
