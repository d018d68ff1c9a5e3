// The game tick: the dashboard text, the sky and detection zone re-centred, the shield warning and
// the end-of-game messages.
#include "game/dashboard_text.h"
#include "kit/NVXPlayerPosition.h"
#include "script_fixture.h"

namespace {

struct SpeedCase {
  const char* vitesse;
  char separator;
  const char* firstLine;
};

class DashboardSpeed : public ScriptTest, public ::testing::WithParamInterface<SpeedCase> {
 protected:
  // The separator is set through a free function, not held by the fixture, so it goes back to '.'
  // before other tests read the dashboard.
  void TearDown() override {
    game::SetDecimalSeparator('.');
    ScriptTest::TearDown();
  }
};

TEST_P(DashboardSpeed, ShowsTheFirstThreeCharactersOfTheSpeedText) {
  const SpeedCase& c = GetParam();
  game::SetDecimalSeparator(c.separator);
  // The script number keeps its '.' even in the ',' rows; only the displayed text changes
  // separator.
  Run(std::string("click btnPlay\nset vitesse ") + c.vitesse + "\ntick");
  const std::string text = Dump()["dashboard"];
  EXPECT_EQ(text.substr(0, text.find("\r\n")), c.firstLine);
}

// The speed is shown times 100, without its sign, then cut to three characters: 0.05 gives "5.0",
// while 0.1 gives "10." because the cut falls right after the separator. Zero stays a bare "0".
INSTANTIATE_TEST_SUITE_P(
    Table, DashboardSpeed,
    ::testing::Values(SpeedCase{"0", '.', "Speed : 0"}, SpeedCase{"0.001", '.', "Speed : 0.1"},
                      SpeedCase{"0.05", '.', "Speed : 5.0"}, SpeedCase{"0.1", '.', "Speed : 10."},
                      SpeedCase{"0.15", '.', "Speed : 15."}, SpeedCase{"-0.15", '.', "Speed : 15."},
                      SpeedCase{"0.001", ',', "Speed : 0,1"}, SpeedCase{"0.05", ',', "Speed : 5,0"},
                      SpeedCase{"0.1", ',', "Speed : 10,"}, SpeedCase{"-0.15", ',', "Speed : 15,"},
                      SpeedCase{"0", ',', "Speed : 0"}));

// The whole text is compared, so the blank line and the missing space before the 3 count too.
// Negative values must come through unclamped.
TEST_F(ScriptTest, DashboardShowsNegativeShieldAndKeepsTheLayout) {
  Run("click btnPlay\nset shield -10\nset nbBalles -1\nset nbEnnemisRestants 3\ntick");
  EXPECT_EQ(Dump()["dashboard"], "Speed : 0\r\nMunitions : -1\r\nShield : -10%\r\n\r\nNb of enemies :3\r\n");
}

// 21 is the last steady value and 20 the first that blinks.
TEST_F(ScriptTest, ShieldWarningBlinksAtTwentyOrLess) {
  Run("click btnPlay\nset shield 21\ntick 3");
  auto d = Dump();
  EXPECT_EQ(d["blink"], false);
  EXPECT_EQ(F().Label2->TextSettings.FontColor, TAlphaColors::White);

  Run("set shield 20\ntick");
  EXPECT_EQ(Dump()["blink"], true);
  Run("tick 25");  // a quarter second on: the running blink is not restarted
  EXPECT_EQ(Dump()["blink"], true);
  // 25 ticks of 0.01 s give 0.25; a blink restarted on each tick would stay near 0.
  EXPECT_NEAR(F().FontColorAnimation->CurrentTime(), 0.25, 1e-6);
  EXPECT_NE(F().Label2->TextSettings.FontColor, TAlphaColors::White);

  Run("set shield 40\ntick");
  EXPECT_EQ(Dump()["blink"], false);
  // The blink is stopped partway through a colour change, so white has to be put back explicitly.
  EXPECT_EQ(F().Label2->TextSettings.FontColor, TAlphaColors::White);
}

TEST_F(ScriptTest, DefeatShowsTheMessageAndTheGameGoesOn) {
  Run("click btnPlay\nset shield 0\ntick");
  auto d = Dump();
  EXPECT_EQ(d["message"]["visible"], true);
  EXPECT_EQ(d["message"]["text"], "You no longer have a shield.\r\nGame over...");
  EXPECT_EQ(d["animations"]["aniPrincipale"], true);
  Run("set shield -7\ntick 2");
  d = Dump();
  // The dashboard still follows the shield after defeat, which shows that ticks keep doing their
  // work.
  EXPECT_NE(d["dashboard"].get<std::string>().find("Shield : -7%"), std::string::npos);
  // A shield regained after the defeat does not hide the message.
  Run("set shield 50\ntick");
  EXPECT_EQ(Dump()["message"]["visible"], true);
}

// Both conditions write to the same message, so this pins which text is left at the end of the
// tick.
TEST_F(ScriptTest, VictoryTextWinsWhenBothEndsHoldInOneTick) {
  Run("click btnPlay\nset shield 0\nset nbEnnemisRestants 0\ntick");
  auto d = Dump();
  EXPECT_EQ(d["message"]["visible"], true);
  EXPECT_EQ(d["message"]["text"], "you killed all the enemies.\r\nGood game, you win !");
}

// The first tick leaves the defeat text up. Raising the shield to 10 then makes victory the only
// condition that holds, and four ticks check that its text stays.
TEST_F(ScriptTest, LastSaucerAfterADefeatTurnsTheMessageIntoVictory) {
  Run("click btnPlay\nset shield 0\ntick\nset shield 10\nset nbEnnemisRestants 0\ntick 4");
  auto d = Dump();
  EXPECT_EQ(d["message"]["text"], "you killed all the enemies.\r\nGood game, you win !");
  EXPECT_EQ(d["state"]["nbEnnemisRestants"], 0);
  EXPECT_EQ(d["animations"]["aniPrincipale"], true);
}

// All three nodes start at different places with distinct coordinates, so a swapped axis, a wrong
// source node or a skipped move would show.
TEST_F(ScriptTest, TickKeepsTheSkyOnTheWorldNodeAndTheDetectionZoneOnTheShip) {
  Run("click btnPlay\nplace sky 5 6 7\nplace dmyMonde 1 2 3\nplace NVXPlayerPosition -3 4 12\ntick");
  EXPECT_EQ(F().sky->Position, TPoint3D(1, 2, 3));
  EXPECT_EQ(F().dmyZoneDetection->Position, TPoint3D(-3, 4, 12));
}

}  // namespace
