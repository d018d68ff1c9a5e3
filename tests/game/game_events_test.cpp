// The event stream: each kind raised in the tick where it happens, once, with what it carries; what
// is not an event (a shot through a box, a box of no kind, a ship at rest against a body) raises
// nothing; the counts in the dump restart with each game.
#include <functional>
#include <vector>
#include "game/game_events.h"
#include "gameplay_fixture.h"
#include "script_fixture.h"

namespace {

using game::EventKind;
using game::GameEvent;

// Keeps a copy of the event together with the tick in which it was heard.
struct Heard {
  int tick;
  GameEvent event;
};

// Records what the form sends. The tick number is not part of an event: the fixture sets it before
// each firing, so ticks count from 1 and an event raised before the first one would be recorded
// with 0.
class Listener : public game::GameEventObserver {
 public:
  void OnGameEvent(const GameEvent& e) override { heard.push_back({tick, e}); }
  int tick = 0;
  std::vector<Heard> heard;
};

// Adds a listener to the running game. It is registered once the base fixture has built the form,
// and removed before the base takes the form down, as F() is needed for both.
class GameEvents : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    F().AddEventObserver(&listener_);
  }
  void TearDown() override {
    F().RemoveEventObserver(&listener_);
    GameplayTest::TearDown();
  }
  // Whole ticks, through the animation timer as the game runs them.
  void Ticks(int n, const std::function<void(int)>& before = {}) {
    for (int i = 0; i < n; ++i) {
      ++listener_.tick;
      // The callback gets the number of the tick about to run, so a change it makes for tick 2 is
      // already seen by tick 2.
      if (before) before(listener_.tick);
      TAnimator::Default().Fire();
    }
  }
  // A point `d` units ahead of the ship along its view.
  TPoint3D Ahead(float d) { return Rig().Position + Direction() * d; }

  Listener listener_;
};

struct Expected {
  int tick;
  EventKind kind;
};

// One scenario: setup runs once before the first tick, beforeTick ahead of each tick when there is
// one, and expected lists the whole stream in order.
struct EventCase {
  const char* name;
  std::function<void(GameEvents&)> setup;
  std::function<void(GameEvents&, int)> beforeTick;  // may be empty
  int ticks;
  std::vector<Expected> expected;
};

// The helpers are protected in the fixtures. These using-declarations make them public here, so
// the lambdas of the table, which stand outside the class, can call them.
class EventTable : public GameEvents, public ::testing::WithParamInterface<EventCase> {
 public:
  // The fixture's helpers, for the table's setups.
  using GameEvents::Ahead;
  using GameEvents::Box;
  using GameEvents::F;
  using GameEvents::Rig;
  using GameEvents::Saucer;
};

// No saucer fires while one of their shots is flagged in flight.
void Quiet(GameEvents& t) { static_cast<EventTable&>(t).F().tirEnnemiEnCours = true; }
EventTable& T(GameEvents& t) { return static_cast<EventTable&>(t); }

TEST_P(EventTable, EachKindComesInTheTickWhereItHappens) {
  const EventCase& c = GetParam();
  // The setups place things by distance along the view, and the expected ticks hold only for this
  // heading.
  ASSERT_LT(Direction().Z, -0.99f) << "the view is along -Z at heading 0";
  c.setup(*this);
  // An empty beforeTick is passed on as an empty function, which Ticks skips; wrapping it in the
  // lambda would call an empty std::function, and that throws.
  Ticks(c.ticks, c.beforeTick ? std::function<void(int)>([&](int k) { c.beforeTick(*this, k); })
                              : std::function<void(int)>());
  // Pairs of tick and kind are compared as whole lists. An extra event, a missing one or a changed
  // order within one tick therefore fails the case.
  std::vector<std::pair<int, EventKind>> got, want;
  for (const Heard& h : listener_.heard) got.emplace_back(h.tick, h.event.kind);
  for (const Expected& e : c.expected) want.emplace_back(e.tick, e.kind);
  EXPECT_EQ(got, want) << c.name;
}

// The ship stands at (0, 0, 50) looking along -Z. A player shot fired in a tick has made its first
// 1.5 step by the end of it, so a saucer 3 ahead is hit in the next tick. A saucer's shot leaves in
// the flight step, after the shots are walked, and comes back along the line of sight 1.5 a tick:
// from 9 ahead it reaches the ship after six steps.
INSTANTIATE_TEST_SUITE_P(
    Table, EventTable,
    ::testing::Values(
        EventCase{"playerFiresOncePerPress", [](GameEvents& t) { T(t).F().toucheTir = true; }, {}, 3,
                  {{1, EventKind::PlayerFired}}},
        EventCase{"noShotWithoutAmmunition",
                  [](GameEvents& t) {
                    // The trigger is pressed but there is nothing to fire, so the press must pass
                    // without an event.
                    T(t).F().nbBalles = 0;
                    T(t).F().toucheTir = true;
                  },
                  {}, 3, {}},
        EventCase{"saucerHitSurvives",
                  [](GameEvents& t) {
                    Quiet(t);
                    T(t).Saucer(T(t).Ahead(3));
                    T(t).F().toucheTir = true;
                  },
                  {}, 3, {{1, EventKind::PlayerFired}, {2, EventKind::SaucerHit}}},
        EventCase{"saucerDestroyedWithoutAHit",
                  [](GameEvents& t) {
                    Quiet(t);
                    // One life point is left, so the hit destroys the saucer, and SaucerDestroyed
                    // comes in place of SaucerHit, not after it.
                    T(t).Saucer(T(t).Ahead(3))->Tag = 1;
                    T(t).F().toucheTir = true;
                  },
                  {}, 3, {{1, EventKind::PlayerFired}, {2, EventKind::SaucerDestroyed}}},
        EventCase{"lastSaucerDestroyedWins",
                  [](GameEvents& t) {
                    Quiet(t);
                    T(t).Saucer(T(t).Ahead(3))->Tag = 1;
                    // The kill brings the number of remaining saucers to 0, and the victory
                    // follows in the same tick, after the event for the kill.
                    T(t).F().nbEnnemisRestants = 1;
                    T(t).F().toucheTir = true;
                  },
                  {}, 4,
                  {{1, EventKind::PlayerFired}, {2, EventKind::SaucerDestroyed}, {2, EventKind::Victory}}},
        EventCase{"shotPassesThroughABoxAndAHiddenSaucer",
                  [](GameEvents& t) {
                    Quiet(t);
                    // At 1.5 a tick the shot stands exactly on the box after two steps and on the
                    // hidden saucer after three, so neither is missed merely because a step jumped
                    // over it.
                    T(t).Box(T(t).Ahead(3), 2);
                    T(t).Saucer(T(t).Ahead(4.5f))->Visible = false;
                    T(t).F().toucheTir = true;
                  },
                  {}, 5, {{1, EventKind::PlayerFired}}},
        EventCase{"saucerFiresAndHitsTheShip", [](GameEvents& t) { T(t).Saucer(T(t).Ahead(9)); }, {}, 7,
                  {{1, EventKind::SaucerFired}, {7, EventKind::ShipHit}, {7, EventKind::SaucerFired}}},
        EventCase{"hitThatTakesTheShieldToTwentyTurnsTheWarningOn",
                  [](GameEvents& t) {
                    // The hit costs 10, which brings 30 down to 20, the highest value that counts
                    // as low. The warning is listed last because it comes after the saucer's next
                    // shot in that tick.
                    T(t).F().shield = 30;
                    T(t).Saucer(T(t).Ahead(9));
                  },
                  {}, 7,
                  {{1, EventKind::SaucerFired},
                   {7, EventKind::ShipHit},
                   {7, EventKind::SaucerFired},
                   {7, EventKind::ShieldWarningOn}}},
        EventCase{"touchingASaucerEveryTick",
                  [](GameEvents& t) {
                    Quiet(t);
                    // Contact is reported in each tick it lasts, unlike the shield warning, which
                    // comes only when the state changes.
                    T(t).Saucer(T(t).Rig().Position + TPoint3D(0.5f, 0, 0));
                  },
                  {}, 3,
                  {{1, EventKind::ShipTouchingSaucer},
                   {2, EventKind::ShipTouchingSaucer},
                   {3, EventKind::ShipTouchingSaucer}}},
        EventCase{"boxTakenEvenWhenItChangesNothing",
                  [](GameEvents& t) {
                    // Three boxes lie in the same place and one is taken per tick. The box with
                    // tag 9 is of no kind, so it uses up tick 2 silently, and the box with tag 4
                    // follows in tick 3.
                    T(t).Box(T(t).Rig().Position, 1);
                    T(t).Box(T(t).Rig().Position, 9);
                    T(t).Box(T(t).Rig().Position, 4);
                  },
                  {}, 3, {{1, EventKind::BonusTaken}, {3, EventKind::BonusTaken}}},
        EventCase{"movingShipBlockedByTheStarOnce",
                  [](GameEvents& t) {
                    TDummy* star = T(t).F().dmyStar;
                    // The ship stands on the +Z side, facing the star. Half the depth is 5, and
                    // the extra 0.35 less half of the 0.5 wide collision box leaves a gap of 0.1,
                    // which the first move at full speed would cross.
                    T(t).Rig().Position = star->Position + TPoint3D(0, 0, star->Depth * 0.5f + 0.35f);
                    // After the block the ship is at rest against the star, so ticks 2 and 3 raise
                    // nothing.
                    T(t).F().vitesse = -0.15f;
                  },
                  {}, 3, {{1, EventKind::ShipBlocked}}},
        EventCase{"shieldWarningOnAndOff", [](GameEvents& t) { T(t).F().shield = 21; },
                  [](GameEvents& t, int tick) {
                    // 21 is normal and 20 is low, so a single point turns the warning on here and
                    // off again in tick 4.
                    if (tick == 2) T(t).F().shield = 20;
                    if (tick == 4) T(t).F().shield = 21;
                  },
                  5, {{2, EventKind::ShieldWarningOn}, {4, EventKind::ShieldWarningOff}}},
        EventCase{"defeatOnceThenVictory", [](GameEvents& t) { T(t).F().shield = 0; },
                  [](GameEvents& t, int tick) {
                    // The defeat came in tick 1 and is not repeated while the shield stays at 0. A
                    // victory can still follow it.
                    if (tick == 3) T(t).F().nbEnnemisRestants = 0;
                    if (tick == 4) T(t).F().nbEnnemisRestants = 2;  // nothing takes a victory back
                  },
                  5, {{1, EventKind::ShieldWarningOn}, {1, EventKind::Defeat}, {3, EventKind::Victory}}},
        EventCase{"bothEndsInOneTickIsAVictory",
                  [](GameEvents& t) {
                    T(t).F().shield = 50;
                    T(t).F().nbEnnemisRestants = 0;
                  },
                  [](GameEvents& t, int tick) {
                    // Once the game is won, losing the whole shield raises the warning but no
                    // defeat.
                    if (tick == 2) T(t).F().shield = 0;
                  },
                  3, {{1, EventKind::Victory}, {2, EventKind::ShieldWarningOn}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameEvents, WhatTheEventsCarry) {
  Quiet(*this);
  // The saucer starts with 3 life points, so a hit at power 2 leaves 1, the value checked below.
  F().puissanceTir = 2;
  TSphere* saucer = Saucer(Ahead(3));
  F().toucheTir = true;
  Ticks(2);
  ASSERT_EQ(listener_.heard.size(), 2u);
  EXPECT_EQ(listener_.heard[0].event.position, TPoint3D(0, 0, 50)) << "fired from the ship";
  EXPECT_EQ(listener_.heard[1].event.kind, EventKind::SaucerHit);
  EXPECT_EQ(listener_.heard[1].event.position, saucer->Position);
  EXPECT_EQ(listener_.heard[1].event.value, 1) << "one life point left: one more hit at power 2";

  listener_.heard.clear();
  // Saucers may fire again from here on. The first one is hidden so that it takes no part and the
  // new one, 9 ahead, is the only shooter.
  F().tirEnnemiEnCours = false;
  saucer->Visible = false;
  TSphere* shooter = Saucer(Ahead(9));
  // The shot leaves in tick 1, arrives in tick 7 after six steps, and the next one leaves in that
  // same tick: three events.
  Ticks(7);
  ASSERT_EQ(listener_.heard.size(), 3u);
  EXPECT_EQ(listener_.heard[0].event.position, shooter->Position);
  const GameEvent& hit = listener_.heard[1].event;
  EXPECT_EQ(hit.kind, EventKind::ShipHit);
  EXPECT_EQ(hit.value, 10);
  // A hit names two places: source is where the shooter is, position is where the ship was struck.
  EXPECT_EQ(hit.source, shooter->Position);
  EXPECT_EQ(hit.position, Rig().Position);
}

// value is the amount the box stands for, while before and after are the real figures around the
// pickup. The two can disagree, as a box that changes nothing still reports its amount.
struct BonusEventCase {
  const char* name;
  int tag;
  int shield;
  game::BonusKind kind;
  int value, before, after;
};

class BonusEvents : public GameEvents, public ::testing::WithParamInterface<BonusEventCase> {};

TEST_P(BonusEvents, TellTheKindTheAmountAndTheChange) {
  const BonusEventCase& c = GetParam();
  F().shield = c.shield;
  // The box lies slightly beside the ship, near enough to be taken, so the position check can tell
  // the box's place from the ship's.
  const TPoint3D at = Rig().Position + TPoint3D(0.1f, 0, 0);
  Box(at, c.tag);
  Ticks(1);
  ASSERT_EQ(listener_.heard.size(), 1u) << c.name;
  const GameEvent& e = listener_.heard[0].event;
  EXPECT_EQ(e.kind, EventKind::BonusTaken);
  EXPECT_EQ(e.bonus, c.kind) << c.name;
  EXPECT_EQ(e.value, c.value) << c.name;
  EXPECT_EQ(e.before, c.before) << c.name;
  EXPECT_EQ(e.after, c.after) << c.name;
  EXPECT_EQ(e.changed, c.before != c.after) << c.name;
  EXPECT_EQ(e.position, at) << c.name;
}

// The shield limit is tested before adding and does not cap the sum: 99 becomes 119, while 100
// stays at 100 and leaves changed false.
INSTANTIATE_TEST_SUITE_P(
    Table, BonusEvents,
    ::testing::Values(BonusEventCase{"shieldAt99", 1, 99, game::BonusKind::Shield, 20, 99, 119},
                      BonusEventCase{"shieldFull", 1, 100, game::BonusKind::Shield, 20, 100, 100},
                      BonusEventCase{"ammunition", 2, 100, game::BonusKind::Ammunition, 30, 20, 50},
                      BonusEventCase{"range", 3, 100, game::BonusKind::Range, 10, 60, 70},
                      BonusEventCase{"power", 4, 100, game::BonusKind::Power, 1, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// An observer that leaves while it hears an event gets nothing more; the others still hear it.
TEST_F(GameEvents, AnObserverMayLeaveWhileHearing) {
  struct Leaver : game::GameEventObserver {
    TfMain* form = nullptr;
    int heard = 0;
    void OnGameEvent(const GameEvent&) override {
      ++heard;
      // The observer list changes while the form is still going through it, so the sending loop
      // has to cope with a removal from inside the call.
      form->RemoveEventObserver(this);
    }
  } leaver;
  leaver.form = &F();
  // The listener is taken out and added again so that it comes after the leaver. That is the place
  // a careless loop would skip when the entry before it disappears.
  F().RemoveEventObserver(&listener_);
  F().AddEventObserver(&leaver);
  F().AddEventObserver(&listener_);
  F().AddEventObserver(&listener_);  // twice is once
  F().toucheTir = true;
  Ticks(1);
  // Allows a second shot although the trigger was never released.
  F().tirPossible = true;
  Ticks(1);
  EXPECT_EQ(leaver.heard, 1);
  // One event per shot, in spite of the leaver's removal and the double registration.
  EXPECT_EQ(listener_.heard.size(), 2u);
}

TEST_F(ScriptTest, DumpCountsTheEventsSinceTheGameStarted) {
  auto before = Dump()["events"];
  EXPECT_EQ(before["gameStarted"], 0);
  // Each kind has its entry from the start, with a count of 0, so a reader of the dump need not
  // handle absent names.
  EXPECT_EQ(before.size(), game::kEventKindCount);

  // The key is released between the two presses because one press gives one shot. Setting the
  // shield to 0 before the last tick brings both the defeat and the warning.
  Run("click btnPlay\nkeydown space\ntick 2\nkeyup space\nkeydown space\ntick\nset shield 0\ntick");
  auto d = Dump()["events"];
  EXPECT_EQ(d["gameStarted"], 1);
  EXPECT_EQ(d["playerFired"], 2);
  EXPECT_EQ(d["defeat"], 1);
  EXPECT_EQ(d["shieldWarningOn"], 1);

  // Back to the menu: the warning goes off with the space screen. A new game counts afresh.
  Run("click Rectangle1");
  // No tick runs between the click and the dump: leaving the space screen raises the event itself.
  EXPECT_EQ(Dump()["events"]["shieldWarningOff"], 1);
  Run("click btnPlay\ntick");
  d = Dump()["events"];
  // The counts are cleared before the start is counted, so the new game shows 1 here and not 0 or
  // 2.
  EXPECT_EQ(d["gameStarted"], 1);
  EXPECT_EQ(d["playerFired"], 0);
  EXPECT_EQ(d["defeat"], 0);
  EXPECT_EQ(d["shieldWarningOff"], 0);
}

}  // namespace
