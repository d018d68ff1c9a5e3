#include "game/settings/xdg_paths.h"

#include <cstdlib>

namespace game {
namespace {

// The rules ignore a relative value, as if the variable were unset.
bool Absolute(const std::optional<std::string>& path) { return path && !path->empty() && (*path)[0] == '/'; }

std::optional<std::string> GameDir(const EnvLookup& env, const char* variable, const char* homeFallback) {
  if (std::optional<std::string> base = env(variable); Absolute(base)) return *base + "/tavrin";
  if (std::optional<std::string> home = env("HOME"); Absolute(home)) return *home + homeFallback + "/tavrin";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ProcessEnv(const char* name) {
  const char* v = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read once at start-up
  if (!v) return std::nullopt;
  return std::string(v);
}

std::optional<std::string> UserConfigDir(const EnvLookup& env) { return GameDir(env, "XDG_CONFIG_HOME", "/.config"); }
std::optional<std::string> UserDataDir(const EnvLookup& env) { return GameDir(env, "XDG_DATA_HOME", "/.local/share"); }

}  // namespace game
