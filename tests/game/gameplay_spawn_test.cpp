// Spawning: every draw in its order (seven per saucer, six per box), the saucers' domes and
// patrols, the boxes' fixed kinds and materials, and a new game that starts clean.
#include "game/random.h"
#include "gameplay_fixture.h"

namespace {

// Starts a real game from a fixed seed and checks what Play created. A second generator with the
// same seed repeats the draws, and each expected position, angle and patrol is computed from them.
// One draw added, dropped or moved in the spawning code therefore upsets the values after it.
// Saucers draw first and boxes second, so the box test has to step past the saucers' draws. The
// last two tests let the patrols run and start a second game over the remains of the first.
constexpr uint32_t kSeed = 4321;

class Spawn : public ::testing::Test {
 protected:
  void SetUp() override {
    // The default animator is shared by the whole process, so it is reset before the form is
    // created and again after it is destroyed; animations of one test must not run on in the next.
    TAnimator::Default().Reset();
    form_ = game::CreateMainForm({.seed = kSeed});
    form_->SetClientSize(1280, 720);
    F().btnPlayClick(nullptr);
  }
  void TearDown() override {
    form_.reset();
    TAnimator::Default().Reset();
  }
  TfMain& F() { return static_cast<TfMain&>(*form_); }
  std::unique_ptr<TForm> form_;
};

TEST_F(Spawn, SaucersTakeSevenDrawsEachInOrder) {
  game::TRandomGenerator replica(kSeed);
  ASSERT_EQ(F().dmyEnnemis->ChildrenCount(), 25);
  for (TFmxObject* child : F().dmyEnnemis->Children()) {
    auto* s = dynamic_cast<TSphere*>(child);
    ASSERT_NE(s, nullptr);
    // The draws go into locals one after another because the evaluation order of function
    // arguments is not fixed in C++.
    const int a = replica.Next(300), b = replica.Next(300), c = replica.Next(50), turn = replica.Next(360);
    const int duration = replica.Next(8), axis = replica.Next(10), stop = replica.Next(400);
    // The second draw goes to Z and the third to Y: draws of 10, 200 and 30 give (-140, 5, 50).
    EXPECT_EQ(s->Position, TPoint3D(float(a - 150), float(c - 25), float(b - 150)));
    EXPECT_EQ(s->RotationAngle, TPoint3D(0, float(turn), 180));
    EXPECT_EQ(TPoint3D(s->Width, s->Height, s->Depth), TPoint3D(1, 0.3f, 1));
    EXPECT_TRUE(s->Visible);
    EXPECT_EQ(s->Tag, 3);
    EXPECT_EQ(s->MaterialSource, F().lmsEnnemi);

    ASSERT_EQ(s->ChildrenCount(), 2);
    auto* dome = dynamic_cast<TSphere*>(s->Children()[0]);
    ASSERT_NE(dome, nullptr);
    EXPECT_EQ(TPoint3D(dome->Width, dome->Height, dome->Depth), TPoint3D(0.5f, 0.3f, 0.5f));
    EXPECT_EQ(dome->Position, TPoint3D(0, -0.15f, 0));
    EXPECT_EQ(dome->MaterialSource, F().lmsEnnemiToit);

    // The patrol is the second child, after the dome; the tests below fetch it by that index.
    auto* patrol = dynamic_cast<TFloatAnimation*>(s->Children()[1]);
    ASSERT_NE(patrol, nullptr);
    EXPECT_TRUE(patrol->Running());
    EXPECT_EQ(patrol->Interpolation, TInterpolationType::Linear);
    EXPECT_TRUE(patrol->AutoReverse);
    EXPECT_TRUE(patrol->Loop);
    // From 15 seconds in steps of 6: a draw of 3 gives 33.
    EXPECT_EQ(patrol->Duration, float(15 + 6 * duration));
    EXPECT_EQ(patrol->PropertyName, axis % 2 == 0 ? "Position.X" : "Position.Z");
    // The patrol starts from the saucer's own coordinate, so the saucer does not jump when the
    // animation begins.
    EXPECT_EQ(patrol->StartValue, axis % 2 == 0 ? s->Position.X : s->Position.Z);
    EXPECT_EQ(patrol->StopValue, float(stop - 200));
  }
}

TEST_F(Spawn, BoxesTakeSixDrawsEachAfterTheSaucersWithKindsFixedByIndex) {
  game::TRandomGenerator replica(kSeed);
  // Passes over the saucers' 175 draws. The bound given does not matter, since each call moves the
  // generator on by one draw.
  for (int i = 0; i < 25 * 7; ++i) replica.Next(1);
  struct Kind {
    int tag;
    TMaterialSource* face;
    TMaterialSource* side;
  };
  const Kind shield{1, F().lmsBonusBouclier, F().lmsBonusBouclierCote};
  const Kind ammo{2, F().lmsBonusMunitions, F().lmsBonusMunitionsCote};
  const Kind range{3, F().lmsBonusPorteeTir, F().lmsBonusPorteetirCote};
  const Kind power{4, F().lmsBonusPuissanceTir, F().lmsBonusPuissanceTirCote};
  // Index by index: 0 7 14 21 range, 8 16 24 power, other multiples of 3 shield, the rest ammunition.
  const Kind kinds[25] = {range, ammo,  ammo,  shield, ammo,  ammo,  shield, range, power,
                          shield, ammo, ammo,  shield, ammo,  range, shield, power, ammo,
                          shield, ammo, ammo,  range,  ammo,  ammo,  power};
  ASSERT_EQ(F().dmyBonus->ChildrenCount(), 25);
  for (int i = 0; i < 25; ++i) {
    auto* box = dynamic_cast<TExtrudedRectangle*>(F().dmyBonus->Children()[size_t(i)]);
    ASSERT_NE(box, nullptr);
    const int a = replica.Next(300), b = replica.Next(300), c = replica.Next(50);
    // The turn about Y is drawn before the one about X, unlike the order in which the angles are
    // stored.
    const int ry = replica.Next(360), rx = replica.Next(360), rz = replica.Next(360);
    EXPECT_EQ(box->Position, TPoint3D(float(a - 150), float(c - 25), float(b - 150))) << i;
    EXPECT_EQ(box->RotationAngle, TPoint3D(float(rx), float(ry), float(rz))) << i;
    EXPECT_EQ(TPoint3D(box->Width, box->Height, box->Depth), TPoint3D(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(box->Visible);
    // Where rules overlap, 7 comes before 8 and both before 3: 0 and 21 are range and 24 is power,
    // though all three are multiples of 3.
    EXPECT_EQ(box->Tag, kinds[i].tag) << i;
    EXPECT_EQ(box->MaterialSource, kinds[i].face) << i;
    EXPECT_EQ(box->MaterialBackSource, kinds[i].face) << i;
    EXPECT_EQ(box->MaterialShaftSource, kinds[i].side) << i;
  }
  // Nothing else drew: the form's next draw is the replica's next.
  EXPECT_EQ(F().Random(1 << 30), replica.Next(1 << 30));
}

TEST_F(Spawn, APatrolMovesItsSaucerAlongOneAxisOnTheTimer) {
  auto* s = static_cast<TSphere*>(F().dmyEnnemis->Children()[0]);
  auto* patrol = static_cast<TFloatAnimation*>(s->Children()[1]);
  const TPoint3D start = s->Position;
  const bool alongX = patrol->PropertyName == "Position.X";
  for (int i = 0; i < 100; ++i) TAnimator::Default().Fire();  // one second
  // The patrol is linear, so one second covers 1/Duration of the way: from 10 to -50 in 15
  // seconds, it stands at 6.
  const float expected = patrol->StartValue + (patrol->StopValue - patrol->StartValue) / patrol->Duration;
  EXPECT_NEAR(alongX ? s->Position.X : s->Position.Z, expected, 1e-3);
  EXPECT_EQ(s->Position.Y, start.Y);
  // The axis without a patrol is compared exactly, since nothing may write to it.
  EXPECT_EQ(alongX ? s->Position.Z : s->Position.X, alongX ? start.Z : start.X);
}

TEST_F(Spawn, ANewGameStartsCleanWhateverTheLastLeft) {
  // What the world node holds beside the shot spheres (the first tick may already have let a saucer
  // fire).
  auto worldWithoutShots = [this] {
    // Shot spheres hang directly under hSol, one per list entry, so subtracting both lists leaves
    // a number that firing does not change. A sphere that outlives its entry raises it.
    return F().hSol->ChildrenCount() - int(F().listeBalles->size() + F().listeBallesEnnemis->size());
  };
  const int world = worldWithoutShots();
  // Some play: shots of both sides in flight, a saucer destroyed, a box taken.
  F().tirPossible = true;
  TfMainTestAccess::tirer(F());
  TfMainTestAccess::tirEnnemi(F(), {0, 0, 1}, {0, 0, 0});
  auto* destroyed = static_cast<TControl3D*>(F().dmyEnnemis->Children()[3]);
  // Hidden by hand, without touching nbEnnemisRestants; the new game must bring 25 visible saucers
  // whatever state this one was in.
  destroyed->Visible = false;
  delete F().dmyBonus->Children()[0];
  // Checks the measure itself: with shots in flight and a box deleted it still reads the same, so
  // a difference after the restart can only come from the restart.
  ASSERT_EQ(worldWithoutShots(), world);
  ASSERT_FALSE(F().listeBalles->empty());

  F().Rectangle1Click(nullptr);  // the end-of-game "Ok"
  F().btnPlayClick(nullptr);
  EXPECT_EQ(F().dmyEnnemis->ChildrenCount(), 25);
  EXPECT_EQ(F().dmyBonus->ChildrenCount(), 25);
  for (TFmxObject* o : F().dmyEnnemis->Children()) EXPECT_TRUE(static_cast<TControl3D*>(o)->Visible);
  EXPECT_TRUE(F().listeBalles->empty());
  EXPECT_LE(F().listeBallesEnnemis->size(), 1u) << "at most the new game's first tick fired";
  EXPECT_EQ(worldWithoutShots(), world) << "the earlier game's shot spheres were freed";
  EXPECT_EQ(F().nbEnnemisRestants, 25);
  // The old saucers left the timer with their patrols: the game runs on.
  for (int i = 0; i < 5; ++i) TAnimator::Default().Fire();
  EXPECT_EQ(F().dmyEnnemis->ChildrenCount(), 25);
}

}  // namespace
