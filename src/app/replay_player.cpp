/*
 * Reads the seed and size from a recording's first line and paces its lines against elapsed time.
 * Advance adds the caller's seconds to a budget, runs lines that are not ticks at once and cuts a
 * tick line into pieces the budget can pay for. The unplayed rest of the tick and of the budget
 * carries over to the next call. After a failed line nothing more runs.
 */
#include "app/replay_player.h"

#include <algorithm>
#include <charconv>
#include "framework/animation.h"
#include "game/entry.h"
#include "game/script/script_syntax.h"

namespace app {

RecordingHeader ReadRecordingHeader(const std::string& firstLine) {
  RecordingHeader h;
  if (firstLine.rfind("# replay:", 0) != 0) return h;
  const std::vector<std::string> words = game::script::SplitWords(firstLine.substr(1));
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const std::string& value = words[i + 1];
    if (words[i] == "--seed") {
      uint32_t seed = 0;
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
      // The number must fill the whole word: "12x" leaves the seed unset.
      if (ec == std::errc() && p == value.data() + value.size()) h.seed = seed;
    } else if (words[i] == "--size") {
      int w = 0, hh = 0;
      const size_t x = value.find('x');
      if (x == std::string::npos) continue;
      auto [p1, e1] = std::from_chars(value.data(), value.data() + x, w);
      auto [p2, e2] = std::from_chars(value.data() + x + 1, value.data() + value.size(), hh);
      if (e1 == std::errc() && e2 == std::errc() && p1 == value.data() + x && p2 == value.data() + value.size() &&
          w >= 16 && hh >= 16 && w <= 16384 && hh <= 16384) {
        h.width = w;
        h.height = hh;
      }
    }
  }
  return h;
}

bool ReplayPlayer::RunLine(const std::string& line, std::string& error) {
  // next_ moves on only when a line is done, so all pieces of a split tick report the same line
  // number.
  if (runner_.RunLine(line, int(next_) + 1, error)) return true;
  failed_ = true;
  return false;
}

bool ReplayPlayer::Advance(double seconds, std::string& error) {
  if (failed_) return false;
  budget_ += std::max(seconds, 0.0);
  while (next_ < lines_.size()) {
    const std::string& line = lines_[next_];
    if (ticksLeft_ < 0) {
      const std::vector<std::string> words = game::script::SplitWords(line);
      std::optional<int32_t> count;
      if (!words.empty() && words[0] == "tick")
        count = words.size() == 1 ? std::optional<int32_t>(1)
                                  : words.size() == 2 ? game::script::ParseInt(words[1]) : std::nullopt;
      if (!count || *count < 0) {
        // Not a well-formed tick: it runs at once (the driver refuses a bad one).
        if (!RunLine(line, error)) return false;
        ++next_;
        continue;
      }
      ticksLeft_ = *count;
    }
    // The small margin keeps rounding in the repeated subtractions from losing a firing that is
    // due. With 0.025 s in hand, "tick 5" runs as "tick 2", leaving 3 firings and 0.005 s for the
    // next call.
    const auto affordable = int64_t((budget_ + 1e-9) / TAnimator::kInterval);
    const int64_t n = std::min(ticksLeft_, affordable);
    if (n > 0) {
      if (!RunLine("tick " + std::to_string(n), error)) return false;
      ticksLeft_ -= n;
      budget_ -= double(n) * TAnimator::kInterval;
      firings_ += uint64_t(n);
    }
    if (ticksLeft_ > 0) break;  // the rest of this line waits for more time
    ticksLeft_ = -1;
    ++next_;
  }
  return true;
}

}  // namespace app
