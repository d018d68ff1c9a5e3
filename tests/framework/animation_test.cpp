/*
 * Steps property animations by hand and checks the values they write, when they end and what
 * stopping or deleting them leaves behind. They run on one shared animator, which the fixture
 * resets before and after each test, and one firing stands for 10 ms, so nothing waits for real
 * time. Starting an animation already takes its first step, which decides what has to be set
 * before Start. The easing and clock tests at the end call their code directly and use no
 * animator.
 */
#include <gtest/gtest.h>

#include "framework/animation.h"
#include "framework/control.h"
#include "framework/control3d.h"
#include "framework/form.h"

namespace {

struct Animations : ::testing::Test {
  void SetUp() override { TAnimator::Default().Reset(); }
  void TearDown() override { TAnimator::Default().Reset(); }
  // Firings needed are seconds times 100: half of a 0.1 s animation is n = 5.
  static void Fire(int n) {
    for (int i = 0; i < n; ++i) TAnimator::Default().Fire();
  }
};

TEST_F(Animations, LinearFloatReachesItsStopValueAfterItsDuration) {
  TDummy node;
  auto* a = TFmxObject::Make<TFloatAnimation>(nullptr, &node, "a");
  a->PropertyName = "Position.X";
  a->StartValue = 0;
  a->StopValue = 10;
  a->Duration = 0.1f;
  a->Start();
  EXPECT_FLOAT_EQ(node.Position.X, 0);  // the first step runs at once
  Fire(5);
  EXPECT_NEAR(node.Position.X, 5, 1e-4);
  Fire(5);
  EXPECT_FLOAT_EQ(node.Position.X, 10);
  EXPECT_FALSE(a->Running());
}

TEST_F(Animations, AutoReverseLoopGoesThereAndBack) {
  TDummy node;
  auto* a = TFmxObject::Make<TFloatAnimation>(nullptr, &node, "a");
  a->PropertyName = "Position.Z";
  a->StartValue = 0;
  a->StopValue = 1;
  a->Duration = 0.1f;
  // Duration covers one way only, so there and back takes 20 firings; the 3 after that belong to
  // the second round and give 0.3.
  a->AutoReverse = true;
  a->Loop = true;
  a->Start();
  Fire(10);
  EXPECT_NEAR(node.Position.Z, 1, 1e-4);
  Fire(5);
  EXPECT_NEAR(node.Position.Z, 0.5, 1e-4);
  Fire(5);
  EXPECT_NEAR(node.Position.Z, 0, 1e-4);
  Fire(3);
  EXPECT_NEAR(node.Position.Z, 0.3, 1e-4);
  EXPECT_TRUE(a->Running());
}

TEST_F(Animations, InverseRunsFromStopToStart) {
  TDummy node;
  auto* a = TFmxObject::Make<TFloatAnimation>(nullptr, &node, "a");
  a->PropertyName = "RotationAngle.Y";
  a->StartValue = 0;
  a->StopValue = 360;
  a->Duration = 1;
  a->Inverse = true;
  a->Loop = true;
  a->Start();
  // The first step writes StopValue; 25 of 100 firings then take off a quarter, 360 - 90 = 270.
  EXPECT_FLOAT_EQ(node.RotationAngle.Y, 360);
  Fire(25);
  EXPECT_NEAR(node.RotationAngle.Y, 270, 1e-3);
}

TEST_F(Animations, MissingPropertyCannotStartAndIntegerPropertyIsNeverWritten) {
  TForm form;
  form.Tag = 7;
  auto* missing = TFmxObject::Make<TFloatAnimation>(nullptr, &form, "missing");
  missing->PropertyName = "NoSuchThing";
  missing->Start();
  EXPECT_FALSE(missing->Running());

  auto* tick = TFmxObject::Make<TFloatAnimation>(nullptr, &form, "tick");
  // The lower-case name still finds Tag, or this animation could not start either. On an integer
  // property it acts as a repeating timer: OnProcess is called, the value is left alone.
  tick->PropertyName = "tag";
  tick->Duration = 0.17f;
  tick->Loop = true;
  int processed = 0;
  tick->OnProcess = [&](TFmxObject*) { ++processed; };
  tick->SetEnabled(true);
  EXPECT_EQ(processed, 1);  // starting processes once
  Fire(100);
  // One call per firing on top of the first; the laps of 17 firings that end in between neither
  // add nor drop a call.
  EXPECT_EQ(processed, 101);
  EXPECT_EQ(form.Tag, 7);
  tick->SetEnabled(false);
  Fire(3);
  EXPECT_EQ(processed, 101);
}

TEST_F(Animations, HiddenParentFreezesAndStopJumpsToTheEnd) {
  TDummy node;
  auto* a = TFmxObject::Make<TFloatAnimation>(nullptr, &node, "a");
  a->PropertyName = "Position.X";
  a->StopValue = 1;
  a->Duration = 1;
  a->Start();
  Fire(10);
  node.Visible = false;
  Fire(10);
  // The ten firings while the node was hidden do not count; had they counted, this would be 0.2.
  EXPECT_NEAR(node.Position.X, 0.1, 1e-4);
  a->Stop();
  EXPECT_FLOAT_EQ(node.Position.X, 1);
}

TEST_F(Animations, StopOfAReversingColourAnimationComesBackToTheStart) {
  TLabel label;
  auto* a = TFmxObject::Make<TColorAnimation>(nullptr, &label, "blink");
  a->PropertyName = "TextSettings.FontColor";
  a->StartValue = TAlphaColors::White;
  a->StopValue = TAlphaColors::Red;
  a->Duration = 0.5f;
  a->AutoReverse = true;
  a->Loop = true;
  a->Start();
  Fire(25);
  EXPECT_NE(label.TextSettings.FontColor, TAlphaColors::White);
  // A reversing animation comes to rest where its round trip ends, so Stop writes StartValue here,
  // not StopValue.
  a->Stop();
  EXPECT_EQ(label.TextSettings.FontColor, TAlphaColors::White);
}

TEST_F(Animations, GradientAnimationBlendsStops) {
  TRectangle rect;
  rect.Fill.Gradient.Points = {{TAlphaColors::Black, 0}, {TAlphaColors::Black, 1}};
  auto* a = TFmxObject::Make<TGradientAnimation>(nullptr, &rect, "g");
  a->PropertyName = "Fill.Gradient";
  a->StartValue = rect.Fill.Gradient;
  a->StopValue.Points = {{0xFF0A2A4B, 0}, {0xFF266D98, 1}};
  a->Duration = 1;
  a->Start();
  Fire(100);
  EXPECT_EQ(rect.Fill.Gradient.Points[1].Color, 0xFF266D98u);
}

TEST_F(Animations, AnimateFloatFreesItselfAtTheEnd) {
  TLayout target;
  target.Position.X = 4;
  TAnimator::AnimateFloat(&target, "Position.X", 10, 0.2f);
  // The animation is a child of its target, so the child count shows that it exists now and is
  // gone after 20 firings, with no pointer for the caller to free.
  EXPECT_EQ(target.ChildrenCount(), 1);
  Fire(20);
  EXPECT_FLOAT_EQ(target.Position.X, 10);
  EXPECT_EQ(target.ChildrenCount(), 0);
}

TEST_F(Animations, DeletingAnAnimationDuringAFiringIsSafe) {
  TDummy node;
  auto* victim = TFmxObject::Make<TFloatAnimation>(nullptr, &node, "victim");
  victim->PropertyName = "Position.Y";
  victim->Duration = 1;
  victim->Loop = true;
  auto* killer = TFmxObject::Make<TFloatAnimation>(nullptr, &node, "killer");
  killer->PropertyName = "Position.X";
  killer->Duration = 1;
  killer->Loop = true;
  killer->Start();
  victim->Start();
  // Set only after both have started: Start processes once, so an earlier callback would delete
  // victim before its own Start.
  killer->OnProcess = [&](TFmxObject*) {
    delete victim;
    victim = nullptr;
    killer->OnProcess = nullptr;
  };
  Fire(2);
  EXPECT_EQ(TAnimator::Default().RunningCount(), 1u);
}

TEST_F(Animations, EasingCurvesKeepTheirEnds) {
  for (auto kind : {TInterpolationType::Linear, TInterpolationType::Sinusoidal, TInterpolationType::Bounce,
                    TInterpolationType::Quadratic, TInterpolationType::Back, TInterpolationType::Elastic})
    for (auto type : {TAnimationType::In, TAnimationType::Out, TAnimationType::InOut}) {
      // A curve that missed 0 or 1 would make the animated value jump at its start or end.
      EXPECT_NEAR(InterpolateValue(0, kind, type), 0, 1e-9);
      EXPECT_NEAR(InterpolateValue(1, kind, type), 1, 1e-9);
    }
  // Sinusoidal ease-out runs ahead of linear.
  EXPECT_GT(InterpolateValue(0.5, TInterpolationType::Sinusoidal, TAnimationType::Out), 0.6);
}

TEST_F(Animations, ClockFiresEveryTenMillisecondsWithCappedCatchUp) {
  // Advance takes seconds and returns how many firings are due; without the cap, the 2.0 s below
  // would give 200.
  TAnimationClock clock;
  EXPECT_EQ(clock.Advance(0.035), 3);
  EXPECT_EQ(clock.Advance(0.005), 1);  // the 5 ms left over and 5 more
  EXPECT_EQ(clock.Advance(2.0), 25);   // a long stall catches up a quarter of a second only
}

}  // namespace
