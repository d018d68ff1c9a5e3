// The game's counters at the ends of their type: every sum stops there instead of wrapping round to
// the other end (a shield far below zero must not become a huge one).
#include <limits>
#include "gameplay_fixture.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST_F(GameplayTest, ContactAndEnemyFireStopTheShieldAtItsLowestValue) {
  F().shield = kMin + 1;
  Rig().Position = {0, 0, 0};
  Saucer({0.7f, 0.35f, 0.5f});
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().shield, kMin);
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().shield, kMin) << "one more contact";

  F().shield = kMin + 5;
  Rig().NextPosition()->Position = {0, 0, 1.5f};
  Shot(*F().listeBallesEnnemis, {}, {0, 0, 1.5f}, 40);
  A::gestionBallesEnnemis(F());
  EXPECT_EQ(F().shield, kMin);
}

TEST_F(GameplayTest, BonusBoxesStopEachCounterAtItsHighestValue) {
  F().nbBalles = kMax - 1;
  F().porteeTir = kMax - 1;
  F().puissanceTir = kMax;
  F().vitesse = -0.1f;
  for (int kind : {2, 3, 4}) {
    Box(Rig().Position, kind);
    A::deplacerVaisseau(F());
  }
  EXPECT_EQ(F().nbBalles, kMax);
  EXPECT_EQ(F().porteeTir, kMax);
  EXPECT_EQ(F().puissanceTir, kMax);
}

TEST_F(GameplayTest, AShotOfHugePowerLeavesTheSaucerAtTheLowestLife) {
  TSphere* s = Saucer({0, 0, 1.5f});
  s->Tag = -5;  // already past destruction, still hit-testable
  F().puissanceTir = kMax;
  F().nbEnnemisRestants = kMin;
  Shot(*F().listeBalles, {}, {0, 0, 1.5f}, 60);
  A::gestionBalles(F());
  EXPECT_EQ(s->Tag, kMin);
  EXPECT_EQ(F().nbEnnemisRestants, kMin);
}

}  // namespace
