#pragma once
// Plays a recording made with --record at a chosen pace: its lines run in order through the
// game's script driver, and its `tick N` lines are spread over real time (10 ms of recording a
// firing), so that it ends exactly where the headless replay of the same file ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {
class ScriptRunner;
}

namespace app {

// What the first line of a recording says about the run it came from.
struct RecordingHeader {
  std::optional<uint32_t> seed;
  int width = 0, height = 0;  // 0: not named
};
// Reads "# replay: tavrin --headless --seed N --size WxH ..." (anything else names nothing).
RecordingHeader ReadRecordingHeader(const std::string& firstLine);

class ReplayPlayer {
 public:
  ReplayPlayer(std::vector<std::string> lines, game::ScriptRunner& runner) : lines_(std::move(lines)), runner_(runner) {}

  // Plays what `seconds` more of recording time cover: lines without firings at once, firings one
  // per 10 ms. False on a bad line, with `error` set ("script:LINE: ..."); nothing runs after it.
  bool Advance(double seconds, std::string& error);
  bool Finished() const { return next_ >= lines_.size() || failed_; }
  // Recording time played so far, in timer firings.
  uint64_t Firings() const { return firings_; }

 private:
  bool RunLine(const std::string& line, std::string& error);
  std::vector<std::string> lines_;
  game::ScriptRunner& runner_;
  size_t next_ = 0;
  int64_t ticksLeft_ = -1;  // firings still to make of the current `tick` line (-1: none started)
  double budget_ = 0;       // recording seconds not yet played
  uint64_t firings_ = 0;
  bool failed_ = false;
};

}  // namespace app
