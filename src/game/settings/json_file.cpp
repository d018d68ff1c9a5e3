/*
 * Reads and writes one JSON object per file without letting a bad file stop the game. ReadJsonFile
 * passes the path to ReadText, parses the text without exceptions and renames the file when either
 * step fails, so a later write cannot replace what the player had. The caller must look at
 * `writable` before it calls WriteJsonFile, which does not check it.
 */
#include "game/settings/json_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "common/atomic_file.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Far more than any settings or records file; a bigger one is not ours.
constexpr std::uintmax_t kMaxBytes = 1 << 20;

// The file's text, or the reason it cannot be had.
bool ReadText(const std::string& path, std::string& text, std::string& reason) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    reason = "it is not a regular file";
    return false;
  }
  // When the size cannot be had, file_size gives the largest uintmax_t, so the file is refused
  // here too.
  if (fs::file_size(path, ec) > kMaxBytes) {
    reason = "it is larger than 1 MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = std::strerror(errno);  // NOLINT(concurrency-mt-unsafe): start-up, one thread
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    reason = "reading it failed";
    return false;
  }
  text = buffer.str();
  return true;
}

}  // namespace

JsonFileRead ReadJsonFile(const std::string& path, const char* what) {
  JsonFileRead result;
  std::error_code ec;
  // symlink_status looks at the link itself: a link whose target is gone counts as a file, fails
  // in ReadText and is set aside.
  if (!fs::exists(fs::symlink_status(path, ec))) return result;  // no file yet: the defaults, said nothing

  std::string text, reason;
  if (ReadText(path, text, reason)) {
    auto json = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_object()) {
      result.object = std::move(json);
      return result;
    }
    // A parse error gives a discarded value; sound JSON such as [1, 2] parses but is not an
    // object.
    reason = json.is_discarded() ? "it is not valid JSON" : "it holds no JSON object";
  }
  const std::string aside = path + ".bad";
  // An older .bad file of the same name is replaced by the rename.
  fs::rename(path, aside, ec);
  if (ec) {
    result.writable = false;
    result.notice = std::string("The ") + what + " file " + path + " could not be used (" + reason +
                    ") nor set aside (" + ec.message() + "): the defaults are used and it is left untouched.";
  } else {
    result.notice = std::string("The ") + what + " file " + path + " could not be used (" + reason +
                    "): it was kept as " + aside + " and the defaults are used.";
  }
  return result;
}

bool WriteJsonFile(const std::string& path, const nlohmann::ordered_json& object, std::string& error) {
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) {
      error = "cannot make the folder " + folder.string() + ": " + ec.message();
      return false;
    }
  }
  std::string reason;
  if (!common::WriteFileAtomically(path, object.dump(2) + "\n", reason)) {
    error = "cannot write " + path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace game
