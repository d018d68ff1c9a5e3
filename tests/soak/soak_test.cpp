// A short soak: a few minutes of game time of random play through many Play / Ok cycles. The game
// must not crash, its state must always read back, every new game must start as clean as the
// first, and resident memory must not creep from one game to the next.
#include <gtest/gtest.h>

#include "soak_player.h"

namespace {

constexpr uint64_t kTicks = 40'000;  // 400 s of game time

class Soak : public ::testing::TestWithParam<uint32_t> {};

TEST_P(Soak, ManyGamesRunCleanAndMemoryHolds) {
  soak::SoakReport r;
  {
    soak::SoakPlayer player(GetParam());
    r = player.Run(kTicks);
  }
  for (const auto& p : r.problems) ADD_FAILURE() << p;
  EXPECT_GE(r.ticks, kTicks);
  // Enough cycles that leftovers of one game would show in the next ones.
  ASSERT_GE(r.games.size(), 8u);
  for (const auto& g : r.games) {
    EXPECT_GT(g.saucers, 0u) << "a game started with no saucer at tick " << g.startTick;
    EXPECT_GT(g.boxes, 0u) << "a game started with no box at tick " << g.startTick;
  }
  ASSERT_GT(r.rssAfterFirstGame, 0u) << "/proc/self/statm was not readable";
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer holds freed memory in quarantine, so resident memory is not the game's.
  GTEST_SKIP() << "resident memory is not measured under the address sanitizer";
#else
  constexpr uint64_t kRssSlack = 512ull * 1024;  // allocator noise: a few pages either way
  EXPECT_LE(r.rssAtEnd, r.rssAfterFirstGame + r.rssAfterFirstGame / 20 + kRssSlack)
      << "after the first game " << r.rssAfterFirstGame << " bytes, at the end " << r.rssAtEnd;
#endif
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(1u, 20261216u));

}  // namespace
