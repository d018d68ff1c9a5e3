// The game's summary (counted from the event stream and the ticks), the records it is measured
// against, and the panel under the end message in a scripted game.
#include <cstdio>
#include "game/summary/game_summary.h"
#include "game/summary/records.h"
#include "script_fixture.h"
#include "temp_folder.h"

namespace {

using game::EventKind;
using game::GameSummary;

TEST(GameSummary, CountsEachKindOfEventAndFreezesAtTheEnd) {
  game::GameSummaryCounter c;
  auto raise = [&](EventKind k, int value = 0) { c.OnGameEvent({.kind = k, .value = value}); };
  raise(EventKind::GameStarted);
  for (EventKind k : {EventKind::PlayerFired, EventKind::PlayerFired, EventKind::PlayerFired, EventKind::SaucerHit,
                      EventKind::SaucerDestroyed, EventKind::BonusTaken, EventKind::SaucerFired,
                      EventKind::ShipBlocked})
    raise(k);
  raise(EventKind::ShipHit, 10);
  raise(EventKind::ShipTouchingSaucer, 1);
  for (int i = 0; i < 250; ++i) c.Tick();
  EXPECT_FALSE(c.Ended());
  raise(EventKind::Defeat);
  const GameSummary atDefeat{.ticks = 250, .shotsFired = 3, .hits = 2, .saucersDestroyed = 1, .boxesTaken = 1,
                             .shieldLost = 11, .victory = false};
  EXPECT_EQ(c.Summary(), atDefeat);
  EXPECT_TRUE(c.Ended());
  // The game goes on under the message: a victory still to come takes the figures again.
  raise(EventKind::PlayerFired);
  raise(EventKind::SaucerDestroyed);
  c.Tick();
  EXPECT_EQ(c.Summary(), atDefeat);
  raise(EventKind::Victory);
  EXPECT_EQ(c.Summary().ticks, 251u);
  EXPECT_EQ(c.Summary().saucersDestroyed, 2);
  EXPECT_TRUE(c.Summary().victory);
  // Nothing counts after a victory; a new game starts from zero.
  raise(EventKind::PlayerFired);
  c.Tick();
  EXPECT_EQ(c.Summary().shotsFired, 4);
  EXPECT_EQ(c.Live().ticks, 251u);
  raise(EventKind::GameStarted);
  EXPECT_EQ(c.Live(), GameSummary{});
  EXPECT_FALSE(c.Ended());
}

TEST(GameSummary, Formats) {
  EXPECT_EQ(game::FormatPlayTime(0), "0:00.00");
  EXPECT_EQ(game::FormatPlayTime(12530), "2:05.30");
  EXPECT_EQ(game::FormatPlayTime(6000 * 75 + 1), "75:00.01");
  EXPECT_EQ(game::FormatAccuracy(0), "0 %");
  EXPECT_EQ(game::FormatAccuracy(200.0 / 3), "67 %");
  EXPECT_EQ(GameSummary{}.Accuracy(), 0);
}

// Records move only when beaten, strictly; a defeat sets no time; a game without shots no accuracy.
TEST(Records, UpdatedOnlyWhenBeaten) {
  struct Case {
    const char* what;
    game::Records before;
    GameSummary game;
    bool fastest, accuracy;
    game::Records after;
  };
  const GameSummary win{.ticks = 9000, .shotsFired = 40, .hits = 30, .victory = true};  // 75 %
  GameSummary slowerWin = win, fasterWin = win, loss = win, noShots = win, sharper = win;
  slowerWin.ticks = 9001;
  fasterWin.ticks = 8999;
  fasterWin.hits = 10;  // 25 %
  loss.victory = false;
  loss.ticks = 10;
  loss.hits = 31;  // 77.5 %
  noShots.shotsFired = noShots.hits = 0;
  noShots.victory = false;
  sharper.hits = 29;  // 72.5 %
  const game::Records none;
  const game::Records set{.fastestVictoryTicks = 9000, .bestAccuracy = 75.0};
  const Case cases[] = {
      {"first win sets both", none, win, true, true, set},
      {"the same again beats nothing", set, win, false, false, set},
      {"slower and no sharper", set, slowerWin, false, false, set},
      {"faster but less accurate", set, fasterWin, true, false, {.fastestVictoryTicks = 8999, .bestAccuracy = 75.0}},
      {"a defeat sets accuracy, never time", set, loss, false, true, {.fastestVictoryTicks = 9000, .bestAccuracy = 77.5}},
      {"no shot, no accuracy", none, noShots, false, false, none},
      {"no hit, no accuracy", none, GameSummary{.shotsFired = 5}, false, false, none},
      {"less accurate", set, sharper, false, false, set},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::Records r = c.before;
    const game::RecordsBeaten beaten = game::UpdateRecords(r, c.game);
    EXPECT_EQ(beaten.fastestVictory, c.fastest);
    EXPECT_EQ(beaten.bestAccuracy, c.accuracy);
    EXPECT_EQ(r, c.after);
  }
}

TEST(Records, TheFileIsWrittenOnlyWhenARecordIsBeatenAndKeepsUnknownKeys) {
  TempFolder dir;
  dir.Write("records.json", R"({"fastestVictorySeconds": 80, "bestAccuracy": 50, "longestStreak": 4})");
  game::PlayerRecords records;
  records.Open(dir.Path());
  std::string notice;
  const GameSummary slow{.ticks = 9000, .shotsFired = 10, .hits = 4, .victory = true};
  EXPECT_FALSE(records.Take(slow, notice).Any());
  EXPECT_EQ(dir.Read("records.json"), R"({"fastestVictorySeconds": 80, "bestAccuracy": 50, "longestStreak": 4})");
  const GameSummary fast{.ticks = 7000, .shotsFired = 10, .hits = 4, .victory = true};
  const game::RecordsBeaten beaten = records.Take(fast, notice);
  EXPECT_TRUE(beaten.fastestVictory);
  EXPECT_FALSE(beaten.bestAccuracy);
  EXPECT_EQ(notice, "");
  const auto json = nlohmann::json::parse(dir.Read("records.json"));
  EXPECT_EQ(json["fastestVictorySeconds"], 70.0);
  EXPECT_EQ(json["bestAccuracy"], 50.0);
  EXPECT_EQ(json["longestStreak"], 4);
}

TEST(Records, ACorruptFileIsSetAsideAndANewOneStarted) {
  TempFolder dir;
  dir.Write("records.json", "{\"fastestVictorySeconds\": ");
  game::PlayerRecords records;
  records.Open(dir.Path());
  std::string notice;
  EXPECT_TRUE(records.Take({.ticks = 9000, .shotsFired = 10, .hits = 4, .victory = true}, notice).fastestVictory);
  EXPECT_NE(notice.find("records.json.bad"), std::string::npos) << notice;
  EXPECT_EQ(dir.Read("records.json.bad"), "{\"fastestVictorySeconds\": ");
  EXPECT_EQ(nlohmann::json::parse(dir.Read("records.json"))["fastestVictorySeconds"], 90.0);
}

TEST(Records, ImpossibleValuesAreLeftOut) {
  const game::Records r =
      game::RecordsFromJson(nlohmann::ordered_json::parse(R"({"fastestVictorySeconds": -3, "bestAccuracy": 140})"));
  EXPECT_FALSE(r.fastestVictoryTicks);
  EXPECT_FALSE(r.bestAccuracy);
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", double(v));
  return buf;
}

class SummaryScript : public ScriptTest {
 protected:
  // The game's form again, with a records folder.
  void Reopen(const std::string& dataDir) {
    runner_.reset();
    form_.reset();
    TAnimator::Default().Reset();
    form_ = game::CreateMainForm({.seed = 1234, .dataDir = dataDir});
    form_->SetClientSize(1920, 1080);
    runner_ = game::MakeScriptRunner(*form_, out_);
  }
  // A game started with every saucer and box far away and still; saucer 0 six units ahead of the
  // ship and the only one left to destroy.
  void StartWithOneSaucerAhead() {
    Run("click btnPlay\npatrols off\nturn 30 5");
    for (int i = 0; i < 25; ++i)
      Run("place saucer:" + std::to_string(i) + " 1000 0 1000\nplace box:" + std::to_string(i) + " -1000 0 -1000");
    const auto d = Dump()["rig"]["direction"];
    ahead_ = TPoint3D(0, 0, 50) + TPoint3D(d[0].get<float>(), d[1].get<float>(), d[2].get<float>()) * 6;
    PutSaucerAhead();
    Run("set nbEnnemisRestants 1");
  }
  void PutSaucerAhead() { Run("place saucer:0 " + Num(ahead_.X) + " " + Num(ahead_.Y) + " " + Num(ahead_.Z)); }
  TLabel* Label(const char* name) { return F().Find<TLabel>(name); }

  TPoint3D ahead_;
};

// Hit, miss (the saucer moved away), a box taken, hit, hit: the victory's panel gives the figures.
TEST_F(SummaryScript, TheFiguresOfAScriptedGame) {
  TempFolder dir;
  Reopen(dir.Path());
  StartWithOneSaucerAhead();                 // 1 tick (Play runs the first one)
  Run("keydown space\ntick 4\nkeyup space");  // hit: 2 life points left
  Run("place saucer:0 1000 0 1000");
  Run("keydown space\ntick 40\nkeyup space");  // a miss: the shot flies out of range
  Run("place box:0 0 0 50\ntick");            // the ship takes the box
  PutSaucerAhead();
  Run("keydown space\ntick 4\nkeyup space\nkeydown space\ntick 4\nkeyup space");  // victory on the last hit
  auto d = Dump();
  ASSERT_EQ(d["message"]["text"], "you killed all the enemies.\r\nGood game, you win !");
  const int shipHits = d["events"]["shipHit"].get<int>();
  const auto s = d["summary"];
  EXPECT_EQ(s["shown"], true);
  EXPECT_EQ(s["ended"], true);
  EXPECT_EQ(s["victory"], true);
  EXPECT_EQ(s["ticksPlayed"], 1 + 4 + 40 + 1 + 4 + 4);
  EXPECT_EQ(s["shotsFired"], 4);
  EXPECT_EQ(s["hits"], 3);
  EXPECT_EQ(s["accuracy"], 75);
  EXPECT_EQ(s["saucersDestroyed"], 1);
  EXPECT_EQ(s["boxesTaken"], 1);
  EXPECT_EQ(s["shieldLost"], 10 * shipHits);
  EXPECT_GT(shipHits, 0) << "the saucer ahead fired back";
  // The panel shows them, and the first game sets both records.
  EXPECT_EQ(Label("lblSummaryTime")->Text, "0:00.54");
  EXPECT_EQ(Label("lblSummaryShots")->Text, "4");
  EXPECT_EQ(Label("lblSummaryAccuracy")->Text, "75 %");
  EXPECT_EQ(Label("lblNewRecord")->Text, "New record!");
  EXPECT_TRUE(Label("lblNewRecord")->IsEffectivelyVisible());
  EXPECT_EQ(Label("lblNewRecordWhich")->Text, "fastest victory, best accuracy");
  EXPECT_EQ(nlohmann::json::parse(dir.Read("records.json"))["fastestVictorySeconds"], 0.54);
  // The end message keeps its place and size; the panel sits below it.
  EXPECT_EQ(F().recMessage->Width(), 300);
  EXPECT_EQ(F().recMessage->Height(), 150);
  EXPECT_GE(F().summaryPanel->Panel()->Position.Y, F().recMessage->Height());

  // The game goes on under the message, but the figures stay those of the victory.
  Run("keydown space\ntick 10\nkeyup space");
  EXPECT_EQ(Dump()["summary"], s);

  // The same game again beats nothing: no "New record!", and the file stays as it was.
  const std::string file = dir.Read("records.json");
  Run("click Rectangle1");
  EXPECT_EQ(Dump()["summary"]["shown"], false);
  StartWithOneSaucerAhead();
  EXPECT_EQ(Dump()["summary"]["ended"], false);
  Run("keydown space\ntick 4\nkeyup space");
  Run("place saucer:0 1000 0 1000");
  Run("keydown space\ntick 40\nkeyup space");
  Run("place box:0 0 0 50\ntick");
  PutSaucerAhead();
  Run("keydown space\ntick 4\nkeyup space\nkeydown space\ntick 4\nkeyup space");
  d = Dump();
  EXPECT_EQ(d["summary"]["ended"], true);
  EXPECT_EQ(d["summary"]["ticksPlayed"], 54);
  EXPECT_FALSE(Label("lblNewRecord")->IsEffectivelyVisible());
  EXPECT_EQ(dir.Read("records.json"), file);
}

TEST_F(SummaryScript, ADefeatShowsThePanelWithoutRecordsFolder) {
  StartWithOneSaucerAhead();
  Run("set shield 10\ntick 5");
  auto d = Dump();
  ASSERT_EQ(d["message"]["text"], "You no longer have a shield.\r\nGame over...");
  EXPECT_EQ(d["summary"]["shown"], true);
  EXPECT_EQ(d["summary"]["victory"], false);
  EXPECT_EQ(d["summary"]["shotsFired"], 0);
  EXPECT_EQ(d["summary"]["shieldLost"], 10);
  EXPECT_EQ(Label("lblSummaryAccuracy")->Text, "0 %");
  EXPECT_FALSE(Label("lblNewRecord")->IsEffectivelyVisible()) << "no shot, no time: no record";
}

}  // namespace
