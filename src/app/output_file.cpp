#include "app/output_file.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>
#include "app/cli_options.h"
#include "common/atomic_file.h"

namespace app {

namespace {

// A name made absolute, its links resolved as far as they exist, and "." and ".." taken out:
// "a.txt", "./a.txt" and "/tmp/../tmp/a.txt" (from /tmp) all give "/tmp/a.txt".
std::filesystem::path Normalised(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::absolute(name, ec);
  if (ec) p = name;
  const fs::path resolved = fs::weakly_canonical(p, ec);
  return (ec ? p : resolved).lexically_normal();
}

// Two names of one file: the same existing file (by device and inode, whatever links lead there),
// or the same normalised absolute path.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  return Normalised(a) == Normalised(b);
}

}  // namespace

bool OutputsAreDistinct(const Options& o, std::string& error) {
  auto conflict = [&error](std::string reason) {
    error = std::move(reason);
    return false;
  };
  const std::vector<std::pair<const char*, std::string>> outputs{
      {"--record", o.record}, {"--dump-on-exit", o.dumpOnExit}, {"--screenshot", o.screenshot}};
  for (size_t i = 0; i < outputs.size(); ++i) {
    const auto& [flag, path] = outputs[i];
    if (path.empty()) continue;
    if (!o.script.empty() && o.script != "-" && SameFile(path, o.script))
      return conflict(std::string(flag) + " '" + path + "' is the script being played: it would be overwritten");
    if (!o.replay.empty() && SameFile(path, o.replay))
      return conflict(std::string(flag) + " '" + path + "' is the recording being replayed: it would be overwritten");
    for (size_t j = i + 1; j < outputs.size(); ++j) {
      if (!outputs[j].second.empty() && SameFile(path, outputs[j].second))
        return conflict(std::string(flag) + " and " + outputs[j].first + " name the same file '" + path + "'");
    }
  }
  return true;
}

std::string WriteError(const char* what, const std::string& path, const std::string& reason) {
  return std::string("cannot write ") + what + " '" + path + "': " + reason;
}

bool CommitText(common::AtomicFile& file, const char* what, const std::string& text, std::string& error) {
  if (file.Write(text) && file.Write("\n") && file.Commit()) return true;
  error = WriteError(what, file.Path(), file.Error());
  return false;
}

}  // namespace app
