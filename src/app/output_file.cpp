#include "app/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>
#include "app/cli_options.h"

namespace app {

namespace {

// Two names of one file: the same path once made absolute and resolved, or the same existing file.
bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::equivalent(a, b, ec) && !ec) return true;
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return a == b;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return ec ? a == b : ca == cb;
}

}  // namespace

std::string OutputConflict(const Options& o) {
  const std::vector<std::pair<const char*, std::string>> outputs{
      {"--record", o.record}, {"--dump-on-exit", o.dumpOnExit}, {"--screenshot", o.screenshot}};
  for (size_t i = 0; i < outputs.size(); ++i) {
    const auto& [flag, path] = outputs[i];
    if (path.empty()) continue;
    if (!o.script.empty() && o.script != "-" && SameFile(path, o.script))
      return std::string(flag) + " '" + path + "' is the script being played: it would be overwritten";
    for (size_t j = i + 1; j < outputs.size(); ++j) {
      if (!outputs[j].second.empty() && SameFile(path, outputs[j].second))
        return std::string(flag) + " and " + outputs[j].first + " name the same file '" + path + "'";
    }
  }
  return {};
}

bool OpenOutputFile(const std::string& path, const char* what, std::ofstream& file, std::string& error) {
  file.open(path, std::ios::out | std::ios::trunc);
  if (file) return true;
  error = std::string("cannot write ") + what + " '" + path + "': " + std::strerror(errno);
  return false;
}

bool WriteLine(std::ofstream& file, const std::string& path, const std::string& text, std::string& error) {
  file << text << '\n';
  file.flush();
  if (file) return true;
  error = "cannot write '" + path + "': " + std::strerror(errno);
  return false;
}

}  // namespace app
