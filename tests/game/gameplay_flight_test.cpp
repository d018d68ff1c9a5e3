// Ship flight: the speed limits, one step along the view, and the first contact that settles the
// step (saucer, enemy fire, star, bonus box, solid planets), each in its order.
#include "gameplay_fixture.h"

namespace {

TEST_F(GameplayTest, SpeedStopsAtItsLimitsWhateverTheStep) {
  // A single step of 0.7 is far beyond the limit: from 0 the first call would reach -0.7 if the
  // result were not held at -0.15.
  F().vitesseTouche = 0.7f;
  F().toucheAvancer = true;
  for (int i = 0; i < 3; ++i) {
    A::gestionClavier(F());
    EXPECT_GE(F().vitesse, -0.15f);
  }
  EXPECT_EQ(F().vitesse, -0.15f);
  // Switching the flags directly leaves vitesseTouche at 0.7, whereas a KeyUp would zero it. From
  // -0.15 one step would give 0.55, so the first call already meets the upper limit.
  F().toucheAvancer = false;
  F().toucheReculer = true;
  for (int i = 0; i < 3; ++i) A::gestionClavier(F());
  EXPECT_EQ(F().vitesse, 0.15f);
}

// The step is the view direction times the speed, subtracted from the position, so a negative
// speed moves the ship forward. A heading of 30 gives both X and Z a share of the move, which
// would expose swapped axes or a wrong sign.
TEST_F(GameplayTest, NegativeSpeedCarriesTheShipAlongItsView) {
  Rig().RotationAngle.Y = 30;
  F().vitesse = -0.15f;
  const TPoint3D start = Rig().Position;
  const TPoint3D d = Direction();
  A::deplacerVaisseau(F());
  const TPoint3D moved = Rig().Position - start;
  // Within the rounding of positions near 50.
  EXPECT_NEAR(moved.X, d.X * 0.15f, 1e-5);
  EXPECT_NEAR(moved.Y, d.Y * 0.15f, 1e-5);
  EXPECT_NEAR(moved.Z, d.Z * 0.15f, 1e-5);
  // After a free move the probe node and the ship share one position; they differ only when a
  // contact refuses the step.
  EXPECT_EQ(Rig().NextPosition()->Position, Rig().Position);
}

TEST_F(GameplayTest, ASaucerInTheWayCostsOneShieldPerTickAndHoldsTheShip) {
  Rig().Position = {0, 0, 0};
  Saucer({0.7f, 0.35f, 0.5f});  // within 0.75, 0.4, 0.75 of the ship and of its next position
  F().vitesse = 0.1f;
  // The position the ship would take, worked out before the call because the contact zeroes the
  // speed it depends on.
  const TPoint3D probe = Rig().Position - Direction() * 0.1f;
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().shield, 99);
  EXPECT_EQ(F().vitesse, 0);
  EXPECT_EQ(Rig().Position, TPoint3D(0, 0, 0));
  EXPECT_EQ(Rig().NextPosition()->Position, probe);
  // With the speed now 0 the probe falls back on the ship itself, and offsets of 0.7, 0.35 and 0.5
  // are still under 0.75, 0.4 and 0.75, so a second point is lost.
  A::deplacerVaisseau(F());  // standing still, the overlap goes on
  EXPECT_EQ(F().shield, 98);
  EXPECT_TRUE(F().listeBallesEnnemis->empty()) << "a contact settles the tick before any fire";
}

TEST_F(GameplayTest, HiddenSaucersNeitherCollideNorFire) {
  Rig().Position = {0, 0, 0};
  // Calling the routine directly skips the tick that centres the zone, so it is centred by hand.
  // One hidden saucer then sits on the ship and the other well inside the zone; the ship moving at
  // the end shows that neither held it.
  F().dmyZoneDetection->Position = Rig().Position;
  Saucer({0, 0, 0})->Visible = false;
  Saucer({10, 0, 10})->Visible = false;
  F().vitesse = -0.1f;
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().shield, 100);
  EXPECT_FALSE(F().tirEnnemiEnCours);
  EXPECT_NE(Rig().Position, TPoint3D(0, 0, 0));
}

TEST_F(GameplayTest, ASaucerInTheZoneFiresBackAlongTheLineOfSight) {
  Rig().RotationAngle.Y = 47;
  Rig().getDummyOrientation()->RotationAngle.X = 12;
  Rig().Position = {0, 0, 0};
  F().dmyZoneDetection->Position = Rig().Position;  // as the tick centres it
  // First in child order but 60 away, outside the zone's reach of 23, so the search has to pass
  // over it to the second saucer.
  Saucer({60, 0, 0});
  TSphere* shooter = Saucer({-20, 3, 15});
  F().vitesse = -0.12f;
  A::deplacerVaisseau(F());
  EXPECT_TRUE(F().tirEnnemiEnCours);
  ASSERT_EQ(F().listeBallesEnnemis->size(), 1u);
  // The saucer supplies only the starting point of the shot; the direction is the ship's view
  // reversed and scaled by 1.5.
  const TTir t = F().listeBallesEnnemis->front();
  EXPECT_EQ(t.positionDepart, shooter->Position);
  EXPECT_EQ(t.direction, Direction() * -1.5f) << "exactly back along the view";
  // A tick without movement; the speed is kept.
  EXPECT_EQ(Rig().Position, TPoint3D(0, 0, 0));
  // Unlike a contact with a saucer, which zeroes the speed, enemy fire only skips one move.
  EXPECT_EQ(F().vitesse, -0.12f);

  // One enemy shot at a time: the next tick moves the ship instead.
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().listeBallesEnnemis->size(), 1u);
  EXPECT_NE(Rig().Position, TPoint3D(0, 0, 0));
}

struct ZoneCase {
  const char* name;
  TPoint3D saucer;
  bool fires;
};

class DetectionZone : public GameplayTest, public ::testing::WithParamInterface<ZoneCase> {};

// The zone is 45 wide; a saucer 1 x 0.3 x 1 enters it under 23 on X and Z and under 22.65 on Y.
TEST_P(DetectionZone, StartsTheFireWithinHalfTheSummedSizes) {
  const ZoneCase& c = GetParam();
  Rig().Position = {0, 0, 0};
  F().dmyZoneDetection->Position = {0, 0, 0};
  Saucer(c.saucer);
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().tirEnnemiEnCours, c.fires) << c.name;
  EXPECT_EQ(F().listeBallesEnnemis->size(), c.fires ? 1u : 0u) << c.name;
}

// The limits are half the summed sizes: (45 + 1) / 2 = 23 on X and Z, (45 + 0.3) / 2 = 22.65 on Y.
// The comparison is strict, so a saucer exactly at the limit does not fire, and the negative
// offsets check that distance counts without its sign.
INSTANTIATE_TEST_SUITE_P(Table, DetectionZone,
                         ::testing::Values(ZoneCase{"xInside", {22.9f, 0, 0}, true},
                                           ZoneCase{"xAtTheEdge", {23, 0, 0}, false},
                                           ZoneCase{"zInside", {0, 0, -22.9f}, true},
                                           ZoneCase{"yInside", {0, 22.6f, 0}, true},
                                           ZoneCase{"yAtTheEdge", {0, -22.65f, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the shield varies before the step; the other counters begin at the new game's 20 shots,
// range 60 and power 1.
struct BonusCase {
  const char* name;
  int tag;
  int shieldBefore;
  int shield, nbBalles, porteeTir, puissanceTir;  // after
};

class BonusEffects : public GameplayTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusEffects, CollectedBoxGivesItsKindAndIsFreed) {
  const BonusCase& c = GetParam();
  F().shield = c.shieldBefore;
  F().vitesse = -0.1f;
  // The probe lies 0.1 ahead of the box centre, well within the 0.5 at which two 0.5 boxes stop
  // overlapping, so the box is taken although the ship is moving.
  Box(Rig().Position, c.tag);
  const TPoint3D start = Rig().Position;
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().shield, c.shield);
  EXPECT_EQ(F().nbBalles, c.nbBalles);
  EXPECT_EQ(F().porteeTir, c.porteeTir);
  EXPECT_EQ(F().puissanceTir, c.puissanceTir);
  EXPECT_EQ(F().dmyBonus->ChildrenCount(), 0);
  // A tick without movement; the speed is kept.
  EXPECT_EQ(Rig().Position, start);
  EXPECT_EQ(F().vitesse, -0.1f);
}

// A shield below 100 gains 20 with no cap, so 99 becomes 119, while 100 gains nothing. In that
// case, and for the unknown kinds 9 and 0, the box is still used up and the move still skipped.
INSTANTIATE_TEST_SUITE_P(Table, BonusEffects,
                         ::testing::Values(BonusCase{"shieldAt95", 1, 95, 115, 20, 60, 1},
                                           BonusCase{"shieldAt99", 1, 99, 119, 20, 60, 1},
                                           BonusCase{"shieldAt100", 1, 100, 100, 20, 60, 1},
                                           BonusCase{"ammunition", 2, 100, 100, 50, 60, 1},
                                           BonusCase{"range", 3, 100, 100, 20, 70, 1},
                                           BonusCase{"power", 4, 100, 100, 20, 60, 2},
                                           BonusCase{"unknownKind", 9, 50, 50, 20, 60, 1},
                                           BonusCase{"kindZero", 0, 50, 50, 20, 60, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both boxes overlap the probe at once, but the first one found ends the step, so the second has
// to wait for the next call.
TEST_F(GameplayTest, TwoBoxesUnderTheProbeAreCollectedOnePerTickInChildOrder) {
  Box(Rig().Position, 2);
  Box(Rig().Position + TPoint3D(0.1f, 0, 0), 4);
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().nbBalles, 50);
  EXPECT_EQ(F().puissanceTir, 1);
  ASSERT_EQ(F().dmyBonus->ChildrenCount(), 1);
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().puissanceTir, 2);
  EXPECT_EQ(F().dmyBonus->ChildrenCount(), 0);
}

// The node is a pointer to member because the table is built before any form exists; each test
// applies it to its own form.
struct ObstacleCase {
  const char* name;
  TDummy* TfMain::*node;
  bool stops;
};

class Obstacles : public GameplayTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(Obstacles, TheStarAndThreePlanetsStopTheShipTheRedOneIsFlownThrough) {
  const ObstacleCase& c = GetParam();
  TDummy* obstacle = F().*c.node;
  // Just outside the obstacle's box on Z, heading into it.
  Rig().Position = obstacle->Position + TPoint3D(0, 0, obstacle->Depth * 0.5f + 0.25f + 0.1f);
  // The gap to the obstacle is 0.1 and the step 0.15, so the ship starts clear and only its probe
  // enters, by 0.05.
  F().vitesse = -0.15f;  // the view is along -Z at heading 0
  // Facing any other way, the step might miss the obstacle and the case would prove nothing.
  ASSERT_LT(Direction().Z, -0.99f);
  const TPoint3D start = Rig().Position;
  A::deplacerVaisseau(F());
  if (c.stops) {
    EXPECT_EQ(Rig().Position, start) << c.name;
    EXPECT_EQ(F().vitesse, 0) << c.name;
  } else {
    EXPECT_NE(Rig().Position, start) << c.name;
    EXPECT_EQ(F().vitesse, -0.15f) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Obstacles,
                         ::testing::Values(ObstacleCase{"star", &TfMain::dmyStar, true},
                                           ObstacleCase{"bluePlanet", &TfMain::dmyBluePlanet, true},
                                           ObstacleCase{"ringedPlanet", &TfMain::dmyAnneauPlanet, true},
                                           ObstacleCase{"greyPlanet", &TfMain::dmyPlaneteGrise, true},
                                           ObstacleCase{"redPlanet", &TfMain::dmyRedPlanet, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The probe is tested even when there is no step to make, so a box lying on a motionless ship is
// still collected and the range goes from 60 to 70.
TEST_F(GameplayTest, AtSpeedZeroEveryTestStillRunsWhereTheShipStands) {
  Box(Rig().Position, 3);
  A::deplacerVaisseau(F());
  EXPECT_EQ(F().porteeTir, 70);
}

}  // namespace
