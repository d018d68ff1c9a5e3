// Shots of both sides: what a shot carries, range on X and Z with strict limits, hits and damage,
// the walk that never skips a shot, removal in order, and freeing the ended shots' spheres.
#include <cmath>
#include <limits>
#include "gameplay_fixture.h"

namespace {

// Each test puts shots, saucers or the probe in place by hand, calls a step function and reads the
// lists and counters back. Firing appends a record whose sphere hangs under hSol; from then on
// list and sphere must end together. One call of gestionBalles or gestionBallesEnnemis is one
// tick: it adds each shot's direction to its position, then decides whether the shot ended by
// range or by a hit. Expected results are therefore counted in steps of 1.5. The two sides keep
// separate lists, and only the enemy side works with the tirEnnemiEnCours latch.
TEST_F(GameplayTest, FiringRecordsTheShotAndUsesThePress) {
  Rig().Position = {3, -2, 40};
  F().porteeTir = 70;
  A::tirer(F());
  ASSERT_EQ(F().listeBalles->size(), 1u);
  const TTir t = F().listeBalles->front();
  EXPECT_EQ(t.portee, 70.f);
  EXPECT_EQ(t.vitesse, 1.5f);
  EXPECT_EQ(t.positionDepart, TPoint3D(3, -2, 40));
  // The stored direction is already multiplied by the speed, so a tick adds it as it stands;
  // scaling it again by vitesse would move the shot 2.25 a tick.
  EXPECT_EQ(t.direction, Direction() * 1.5f);
  ASSERT_NE(t.projectile, nullptr);
  EXPECT_EQ(t.projectile->Parent(), F().hSol);
  EXPECT_EQ(t.projectile->Position, TPoint3D(3, -2, 40));
  EXPECT_EQ(t.projectile->MaterialSource, F().cmsBalle);
  EXPECT_EQ(t.projectile->Width, 0.2f);
  EXPECT_EQ(F().nbBalles, 19);
  EXPECT_FALSE(F().tirPossible);

  A::tirer(F());  // the latch is still closed
  EXPECT_EQ(F().listeBalles->size(), 1u);
}

TEST_F(GameplayTest, FiringWithoutAmmunitionCreatesNothingButUsesThePress) {
  F().nbBalles = 0;
  // The count of children is taken first because a sphere created without a list entry would not
  // show in the list's size.
  const int children = F().hSol->ChildrenCount();
  A::tirer(F());
  EXPECT_TRUE(F().listeBalles->empty());
  EXPECT_EQ(F().hSol->ChildrenCount(), children);
  EXPECT_EQ(F().nbBalles, 0);
  EXPECT_FALSE(F().tirPossible);
}

TEST_F(GameplayTest, EnemyShotHasRangeFortyAndTheGivenAim) {
  A::tirEnnemi(F(), {0, 0, 1}, {5, 6, 7});
  ASSERT_EQ(F().listeBallesEnnemis->size(), 1u);
  const TTir t = F().listeBallesEnnemis->front();
  EXPECT_EQ(t.portee, 40.f);
  // The aim (0, 0, 1) comes back as (0, 0, 1.5): the enemy side scales by the same speed as the
  // player's.
  EXPECT_EQ(t.direction, TPoint3D(0, 0, 1.5f));
  EXPECT_EQ(t.positionDepart, TPoint3D(5, 6, 7));
  EXPECT_EQ(t.projectile->Position, TPoint3D(5, 6, 7));
  EXPECT_EQ(t.projectile->MaterialSource, F().cmsBalleEnnemi);
}

struct RangeCase {
  const char* name;
  TPoint3D step;
  int ticksInFlight;  // ticks the shot survives; it ends on the next one (-1: never ends)
};

class ShotRange : public GameplayTest, public ::testing::WithParamInterface<RangeCase> {};

// From (0.25, 0, -0.5) with range 60: exactly 60 away after 40 steps of 1.5 is still in flight.
TEST_P(ShotRange, EndsOnlyWhenStrictlyBeyondTheRangeOnXOrZ) {
  const RangeCase& c = GetParam();
  // The start and step values are exact in binary, so forty steps add up to exactly 60 and the
  // strict comparison is tested without rounding. The forty-first step makes it 61.5 and ends the
  // shot.
  Shot(*F().listeBalles, {0.25f, 0, -0.5f}, c.step, 60);
  const int children = F().hSol->ChildrenCount();
  // A shot going straight up is followed for 200 ticks, 300 units high, to show that Y is left out
  // of the range test.
  const int ticks = c.ticksInFlight < 0 ? 200 : c.ticksInFlight;
  for (int i = 0; i < ticks; ++i) A::gestionBalles(F());
  ASSERT_EQ(F().listeBalles->size(), 1u) << c.name;
  if (c.ticksInFlight < 0) return;
  A::gestionBalles(F());
  EXPECT_TRUE(F().listeBalles->empty()) << c.name;
  EXPECT_EQ(F().hSol->ChildrenCount(), children - 1) << "the ended shot's sphere is freed";
}

// The diagonal case also ends after 40 steps although its straight-line distance is by then far
// above 60: X and Z are each compared with the range on their own.
INSTANTIATE_TEST_SUITE_P(Table, ShotRange,
                         ::testing::Values(RangeCase{"plusX", {1.5f, 0, 0}, 40}, RangeCase{"minusX", {-1.5f, 0, 0}, 40},
                                           RangeCase{"plusZ", {0, 0, 1.5f}, 40}, RangeCase{"minusZ", {0, 0, -1.5f}, 40},
                                           RangeCase{"straightUp", {0, 1.5f, 0}, -1},
                                           RangeCase{"diagonal", {1.5f, 7, 1.5f}, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayTest, ARangeBoxDoesNotExtendShotsInFlight) {
  // The returned copy keeps the range of 60 given at firing; the box then raises the counter to
  // 70, and the record in the list must still agree with the copy.
  const TTir t = Shot(*F().listeBalles, {}, {1.5f, 0, 0}, float(F().porteeTir));
  Box(Rig().Position, 3);
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().porteeTir, 70);
  EXPECT_EQ(F().listeBalles->front().portee, t.portee);
}

struct PowerCase {
  int power;
  // Three lives divided by the power, rounded up: power 2 leaves 1 after the first hit and needs a
  // second.
  int shotsToDestroy;
};

class SaucerDamage : public GameplayTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(SaucerDamage, EveryHitEndsItsShotAndTheLastHidesTheSaucer) {
  const PowerCase& c = GetParam();
  F().puissanceTir = c.power;
  TSphere* s = Saucer({0, 0, 9});
  // The patrol hangs under the saucer, where the last hit must find it to stop it. Since it loops,
  // it would not end by itself, so a stopped patrol proves that the destruction did it.
  auto* patrol = TFmxObject::Make<TFloatAnimation>(nullptr, s);
  patrol->PropertyName = "Position.X";
  patrol->Duration = 15;
  patrol->Loop = patrol->AutoReverse = true;
  patrol->StartValue = 0;
  patrol->StopValue = 0;  // running, but it does not move the saucer
  patrol->Start();
  for (int shot = 1; shot <= c.shotsToDestroy; ++shot) {
    EXPECT_TRUE(s->Visible);
    Shot(*F().listeBalles, {}, {0, 0, 1.5f}, 60);
    for (int tick = 0; tick < 6; ++tick) A::gestionBalles(F());  // reaches z = 9 on the sixth step
    EXPECT_TRUE(F().listeBalles->empty()) << "hit " << shot << " ends the shot";
    // The life is not held at zero: power 2 ends at -1 and power 7 at -4.
    EXPECT_EQ(s->Tag, 3 - shot * c.power);
  }
  EXPECT_FALSE(s->Visible);
  EXPECT_FALSE(patrol->Running());
  // The counter drops once per saucer, not once per hit, so it reads 24 whether one shot or three
  // were needed.
  EXPECT_EQ(F().nbEnnemisRestants, 24);

  // Destroyed, it is passed through.
  Shot(*F().listeBalles, {}, {0, 0, 1.5f}, 60);
  // The shot stands on the saucer's centre after the sixth step and is still in the list. Being
  // hidden is what takes a saucer out of the hit test.
  for (int tick = 0; tick < 6; ++tick) A::gestionBalles(F());
  EXPECT_EQ(F().listeBalles->size(), 1u);
  EXPECT_EQ(F().nbEnnemisRestants, 24);
}

INSTANTIATE_TEST_SUITE_P(Table, SaucerDamage,
                         ::testing::Values(PowerCase{1, 3}, PowerCase{2, 2}, PowerCase{3, 1}, PowerCase{7, 1}));

TEST_F(GameplayTest, AShotOverTwoSaucersDamagesTheFirstInChildOrder) {
  // Both saucers are 0.3 from the shot's path and at the same depth, so both are in reach on the
  // second step. Only their order under the parent decides, and one shot damages one saucer.
  TSphere* first = Saucer({0.3f, 0, 3});
  TSphere* second = Saucer({-0.3f, 0, 3});
  Shot(*F().listeBalles, {}, {0, 0, 1.5f}, 60);
  A::gestionBalles(F());
  A::gestionBalles(F());
  EXPECT_EQ(first->Tag, 2);
  EXPECT_EQ(second->Tag, 3);
}

// A player shot hits when its centre is less than 0.6 from the saucer's on X and Z and less than
// 0.25 on Y; tested only where each step lands.
struct HitCase {
  const char* name;
  TPoint3D saucer;
  bool hit;
};

class PlayerShotHits : public GameplayTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PlayerShotHits, OnlyAtTheEndOfAStep) {
  const HitCase& c = GetParam();
  TSphere* s = Saucer(c.saucer);
  Shot(*F().listeBalles, {}, {0, 0, 1.5f}, 60);
  for (int i = 0; i < 4; ++i) A::gestionBalles(F());  // lands on z = 1.5, 3, 4.5, 6
  // A hit must show twice, as one life lost and as the shot gone. The saucer at z = 3.75 is 0.75
  // from both the landing at 3 and the one at 4.5, more than the 0.6 limit, so the shot passes it.
  EXPECT_EQ(s->Tag == 2, c.hit) << c.name;
  EXPECT_EQ(F().listeBalles->empty(), c.hit) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerShotHits,
                         ::testing::Values(HitCase{"onAStep", {0, 0, 4.5f}, true},
                                           HitCase{"xJustInside", {0.59f, 0, 3}, true},
                                           HitCase{"xAtTheLimit", {0.6f, 0, 3}, false},
                                           HitCase{"yJustInside", {0, 0.24f, 3}, true},
                                           HitCase{"yAtTheLimit", {0, 0.25f, 3}, false},
                                           HitCase{"betweenTwoSteps", {0, 0, 3.75f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayTest, ShotsFlyThroughTheStarPlanetsAndBoxes) {
  Box({0, 0, 1.5f}, 2);
  const TPoint3D star = F().dmyStar->Position;
  // This shot starts one step short of the star and lands on its centre; the next one lands on the
  // centre of the box.
  Shot(*F().listeBalles, star - TPoint3D(0, 0, 1.5f), {0, 0, 1.5f}, 60);
  Shot(*F().listeBalles, {0, 0, 0}, {0, 0, 1.5f}, 60);
  A::gestionBalles(F());
  EXPECT_EQ(F().listeBalles->size(), 2u);
  EXPECT_EQ(F().dmyBonus->ChildrenCount(), 1);
}

TEST_F(GameplayTest, WhenAShotEndsTheNextStillMovesAndOrderIsKept) {
  auto& list = *F().listeBalles;
  // Copies are kept because removal shifts the records in the list, while the sphere pointers in
  // the copies still identify the shots.
  const TTir a = Shot(list, {}, {0, 0, 1.5f}, 60);
  Shot(list, {}, {1.5f, 0, 0}, 1);  // beyond its range after one step
  const TTir b = Shot(list, {}, {0, 0, -1.5f}, 60);
  const TTir c = Shot(list, {}, {-1.5f, 0, 0}, 60);
  A::gestionBalles(F());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].projectile, a.projectile);
  EXPECT_EQ(list[1].projectile, b.projectile);
  EXPECT_EQ(list[2].projectile, c.projectile);
  // Exactly one step: a walk that moved on after the removal would leave this shot at its start,
  // and one that began again would move it twice.
  EXPECT_EQ(b.projectile->Position, TPoint3D(0, 0, -1.5f));
  EXPECT_EQ(c.projectile->Position, TPoint3D(-1.5f, 0, 0));
}

TEST_F(GameplayTest, TwoShotsEndingInARowAreBothHandled) {
  auto& list = *F().listeBalles;
  // After the first removal the second ending shot takes its place in the list, so the walk must
  // look at the same index again.
  Shot(list, {}, {1.5f, 0, 0}, 1);
  Shot(list, {}, {-1.5f, 0, 0}, 1);
  const TTir last = Shot(list, {}, {0, 0, 1.5f}, 60);
  A::gestionBalles(F());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].projectile, last.projectile);
  EXPECT_EQ(last.projectile->Position, TPoint3D(0, 0, 1.5f));
}

TEST_F(GameplayTest, AnEndedShotWithANaNInItsRecordStillLeavesTheList) {
  // A record with a NaN is not equal to itself under field comparison; removal must still find it,
  // or the list would keep a record whose sphere was freed.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The NaN makes X comparisons false, so this shot can end on Z alone: 1.5, then 3, which equals
  // the range and still flies, then 4.5 on the third tick.
  Shot(*F().listeBalles, {}, {nan, 0, 1.5f}, 3);
  for (int i = 0; i < 3; ++i) A::gestionBalles(F());
  EXPECT_TRUE(F().listeBalles->empty());
}

TEST_F(GameplayTest, EnemyShotHitCostsTenShieldAndLetsTheNextSaucerFire) {
  F().shield = 5;
  // The first step lands 1.8 short of the probe and the second 0.3 short, so the shield and the
  // latch must hold for one tick and change on the next.
  Rig().NextPosition()->Position = {0, 0, 3.3f};  // within 0.35 of the second step
  Shot(*F().listeBallesEnnemis, {}, {0, 0, 1.5f}, 40);
  F().tirEnnemiEnCours = true;
  A::gestionBallesEnnemis(F());
  EXPECT_EQ(F().listeBallesEnnemis->size(), 1u);
  EXPECT_TRUE(F().tirEnnemiEnCours);
  A::gestionBallesEnnemis(F());
  EXPECT_TRUE(F().listeBallesEnnemis->empty());
  // The shield goes below zero, from 5 to -5, instead of stopping at 0.
  EXPECT_EQ(F().shield, -5);
  EXPECT_FALSE(F().tirEnnemiEnCours);
}

TEST_F(GameplayTest, EnemyShotOutOfRangeReleasesTheFireWithoutDamage) {
  // The probe is put far beyond the shot's reach so that range alone can end it.
  Rig().NextPosition()->Position = {0, 0, 1000};
  Shot(*F().listeBallesEnnemis, {}, {0, 0, 1.5f}, 40);
  F().tirEnnemiEnCours = true;
  for (int i = 0; i < 26; ++i) A::gestionBallesEnnemis(F());  // 39 from the start
  EXPECT_TRUE(F().tirEnnemiEnCours);
  // The twenty-seventh step makes 40.5, beyond the range of 40; the latch must open here too, or a
  // missed shot would keep the saucers from firing again.
  A::gestionBallesEnnemis(F());
  EXPECT_FALSE(F().tirEnnemiEnCours);
  EXPECT_EQ(F().shield, 100);
}

struct ProbeCase {
  const char* name;
  TPoint3D offset;
  bool hit;
};

class EnemyShotHits : public GameplayTest, public ::testing::WithParamInterface<ProbeCase> {};

// An enemy shot hits when its centre is less than 0.35 from the probe's on every axis.
TEST_P(EnemyShotHits, WithinHalfTheSummedSizes) {
  const ProbeCase& c = GetParam();
  // The offset is measured from where the shot lands after its single tick, not from where it
  // starts.
  Rig().NextPosition()->Position = TPoint3D(0, 0, 1.5f) + c.offset;
  Shot(*F().listeBallesEnnemis, {}, {0, 0, 1.5f}, 40);
  A::gestionBallesEnnemis(F());
  EXPECT_EQ(F().shield, c.hit ? 90 : 100) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyShotHits,
                         ::testing::Values(ProbeCase{"centre", {}, true}, ProbeCase{"xInside", {0.34f, 0, 0}, true},
                                           ProbeCase{"xOutside", {0.36f, 0, 0}, false},
                                           ProbeCase{"yOutside", {0, -0.36f, 0}, false},
                                           ProbeCase{"zInside", {0, 0, -0.34f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
