// Whole games through the script driver, as the headless run plays them: shots fired with the
// keys destroy saucers and the dashboard counts down, saucers fire back, the victory text wins
// over the defeat in the same tick, a new game starts clean, a seed repeats the world.
#include <cstdio>
#include "script_fixture.h"

namespace {

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", double(v));
  return buf;
}

TPoint3D Vec(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

class GameplayScript : public ScriptTest {
 protected:
  // A game started, every saucer and box moved far out of the way and standing still, the ship at
  // its start with heading 30 and pitch 5. Returns the ship's view direction.
  TPoint3D StartClear() {
    Run("click btnPlay\npatrols off\nturn 30 5");
    for (int i = 0; i < 25; ++i)
      Run("place saucer:" + std::to_string(i) + " 1000 0 1000\nplace box:" + std::to_string(i) + " -1000 0 -1000");
    auto d = Dump();
    EXPECT_TRUE(d["enemyShots"].empty()) << "no saucer fired in the first tick";
    EXPECT_EQ(d["state"]["tirEnnemiEnCours"], false);
    return Vec(d["rig"]["direction"]);
  }
  // Places saucer i at `distance` along the view from the ship's start (0, 0, 50).
  void PlaceAhead(int i, TPoint3D view, float distance) {
    const TPoint3D p = TPoint3D(0, 0, 50) + view * distance;
    Run("place saucer:" + std::to_string(i) + " " + Num(p.X) + " " + Num(p.Y) + " " + Num(p.Z));
  }
};

TEST_F(GameplayScript, ThreeShotsAtPowerOneDestroyASaucerAndTheDashboardCountsDown) {
  const TPoint3D view = StartClear();
  PlaceAhead(0, view, 6);
  for (int shot = 1; shot <= 3; ++shot) {
    Run("keydown space\ntick 4\nkeyup space");  // the shot lands on the saucer on its fourth step
    auto d = Dump();
    EXPECT_EQ(d["saucers"][0]["tag"], 3 - shot);
    EXPECT_EQ(d["saucers"][0]["visible"], shot < 3);
    EXPECT_TRUE(d["shots"].empty()) << "the hit ended shot " << shot;
    EXPECT_EQ(d["state"]["nbBalles"], 20 - shot);
  }
  Run("tick");
  auto d = Dump();
  EXPECT_EQ(d["state"]["nbEnnemisRestants"], 24);
  EXPECT_NE(d["dashboard"].get<std::string>().find("Nb of enemies :24\r\n"), std::string::npos);
  EXPECT_NE(d["dashboard"].get<std::string>().find("Munitions : 17\r\n"), std::string::npos);
}

TEST_F(GameplayScript, ASaucerAheadFiresBackAndTheShipStandsStillThatTick) {
  const TPoint3D view = StartClear();
  PlaceAhead(0, view, 10);
  Run("set vitesse -0.15\ntick");
  auto d = Dump();
  EXPECT_EQ(Vec(d["rig"]["position"]), TPoint3D(0, 0, 50));
  EXPECT_EQ(d["state"]["vitesse"].get<float>(), -0.15f);
  ASSERT_EQ(d["enemyShots"].size(), 1u);
  const TPoint3D aim = Vec(d["enemyShots"][0]["direction"]);
  EXPECT_EQ(aim, view * -1.5f) << "exactly back along the view";
  EXPECT_EQ(d["state"]["tirEnnemiEnCours"], true);

  Run("tick");  // one enemy shot at a time: now the ship moves
  EXPECT_NE(Vec(Dump()["rig"]["position"]), TPoint3D(0, 0, 50));
}

TEST_F(GameplayScript, VictoryTextWinsOverDefeatInTheSameTick) {
  const TPoint3D view = StartClear();
  PlaceAhead(0, view, 6);
  Run("set shield 10\nset nbEnnemisRestants 1\nset puissanceTir 3");
  Run("tick");  // the saucer fires: its shot reaches the ship in four more ticks
  Run("keydown space\ntick 3");  // the player's shot reaches the saucer in the same tick
  EXPECT_EQ(Dump()["message"]["visible"], false);
  Run("tick");
  auto d = Dump();
  EXPECT_EQ(d["state"]["shield"], 0);
  EXPECT_EQ(d["state"]["nbEnnemisRestants"], 0);
  EXPECT_EQ(d["message"]["visible"], true);
  EXPECT_EQ(d["message"]["text"], "you killed all the enemies.\r\nGood game, you win !");
}

TEST_F(GameplayScript, LostGameThenPlayAgainStartsClean) {
  const TPoint3D view = StartClear();
  PlaceAhead(0, view, 6);
  Run("set shield 10\ntick 5");
  auto d = Dump();
  EXPECT_EQ(d["state"]["shield"], 0);
  EXPECT_EQ(d["message"]["text"], "You no longer have a shield.\r\nGame over...");
  Run("keydown space\ntick\nkeyup space");  // a shot still in flight when the game ends
  ASSERT_EQ(Dump()["shots"].size(), 1u);

  Run("click Rectangle1\nclick btnPlay");
  d = Dump();
  EXPECT_EQ(d["saucers"].size(), 25u);
  EXPECT_EQ(d["boxes"].size(), 25u);
  EXPECT_TRUE(d["shots"].empty());
  for (const auto& s : d["saucers"]) {
    EXPECT_EQ(s["visible"], true);
    EXPECT_EQ(s["tag"], 3);
  }
  EXPECT_EQ(d["state"]["shield"], 100);
  EXPECT_EQ(d["state"]["nbBalles"], 20);
  EXPECT_EQ(d["state"]["nbEnnemisRestants"], 25);
  EXPECT_EQ(d["message"]["visible"], false);
}

TEST_F(GameplayScript, PatrolsStopAndRestartWhereTheyStand) {
  Run("click btnPlay\npatrols off");
  const auto stopped = Dump()["saucers"];
  Run("tick 50");
  const auto still = Dump()["saucers"];
  for (size_t i = 0; i < stopped.size(); ++i) EXPECT_EQ(still[i]["position"], stopped[i]["position"]) << i;

  Run("patrols on");
  EXPECT_EQ(Dump()["saucers"], still) << "restarting does not jump";
  Run("tick 50");
  const auto moved = Dump()["saucers"];
  int moving = 0;
  for (size_t i = 0; i < moved.size(); ++i) {
    moving += moved[i]["position"] != still[i]["position"];
    EXPECT_EQ(moved[i]["position"][1], still[i]["position"][1]) << "patrols keep the height";
  }
  EXPECT_GT(moving, 20);

  std::string error = Refused("patrols maybe");
  EXPECT_EQ(error, "script:" + std::to_string(lineNo_) + ": patrols: 'maybe' is neither off nor on");
  error = Refused("patrols");
  EXPECT_EQ(error, "script:" + std::to_string(lineNo_) + ": patrols: expected 1 argument, got 0");
}

TEST(GameplaySeed, TheSameSeedPlacesTheSameWorld) {
  auto worldOf = [](uint32_t seed) {
    TAnimator::Default().Reset();
    auto form = game::CreateMainForm({.seed = seed});
    form->SetClientSize(1280, 720);
    std::ostringstream out;
    auto runner = game::MakeScriptRunner(*form, out);
    std::string error;
    EXPECT_TRUE(runner->RunLine("click btnPlay", 1, error)) << error;
    EXPECT_TRUE(runner->RunLine("dump", 2, error)) << error;
    auto d = nlohmann::json::parse(out.str());
    runner.reset();
    form.reset();
    TAnimator::Default().Reset();
    return std::make_pair(d["saucers"], d["boxes"]);
  };
  const auto a = worldOf(77), b = worldOf(77), c = worldOf(78);
  EXPECT_EQ(a, b);
  EXPECT_NE(a.first, c.first);
  EXPECT_NE(a.second, c.second);
}

}  // namespace
