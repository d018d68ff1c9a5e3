// The script driver's language: bad lines refused with their message and without effect, comments,
// key names, mouse routing, numbers in the dump.
#include "game/random.h"
#include "game/script/script_syntax.h"
#include "kit/NVXPlayerPosition.h"
#include "script_fixture.h"

namespace {

// One row of the refusal table: the script line to try and the text it must be refused with.
struct BadLineCase {
  const char* line;
  // Excludes the "script:N: " prefix, which the test adds because the line number depends on how
  // many lines ran before.
  const char* message;
};

// Each row runs as a test of its own, so SetUp gives it a fresh form and a line count starting at
// 0.
class ScriptErrors : public ScriptTest, public ::testing::WithParamInterface<BadLineCase> {};

TEST_P(ScriptErrors, AreRefusedWithTheirMessageAndNoEffect) {
  // The game is started and moved on two firings first, so the comparison below covers a running
  // game and not just the menu.
  Run("click btnPlay\ntick 2");
  // Dump runs a script line itself and so advances lineNo_: after click, tick and dump it stands
  // at 3, and the refused line is number 4.
  const auto before = Dump();
  const std::string error = Refused(GetParam().line);
  // lineNo_ must be read before the next Dump, which would raise it. For the first row the whole
  // text is "script:4: unknown command 'bogus'".
  EXPECT_EQ(error, "script:" + std::to_string(lineNo_) + ": " + GetParam().message);
  // Equality also relies on dump changing nothing it prints, the tick included.
  EXPECT_EQ(Dump(), before);
}

// Many rows sit just past a limit: 65536 does not fit the 16-bit key code, and 1114112 is one
// above the last Unicode code point. Two kinds of bad number give different messages: 99999999999
// does not fit an int and is reported as no whole number, while -2147483648 does fit and so
// reaches the check of the field's range. Command names are case-sensitive, hence the row for
// "Tick". When a '#' has swallowed an argument, the message adds a hint about comments to the
// usual count.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(
        BadLineCase{"bogus 1", "unknown command 'bogus'"},
        BadLineCase{"Tick", "unknown command 'Tick'"},
        BadLineCase{"tick x", "tick: count 'x' is not a whole number of 0 or more"},
        BadLineCase{"tick 2.5", "tick: count '2.5' is not a whole number of 0 or more"},
        BadLineCase{"tick -1", "tick: count '-1' is not a whole number of 0 or more"},
        BadLineCase{"tick 1 2", "tick: expected 0 to 1 argument, got 2"},
        BadLineCase{"set shield abc", "set: shield takes a whole number, not 'abc'"},
        BadLineCase{"set shield 99999999999", "set: shield takes a whole number, not '99999999999'"},
        BadLineCase{"set vitesse 0.1x", "set: vitesse takes a number, not '0.1x'"},
        BadLineCase{"set vitesse nan", "set: vitesse takes a number, not 'nan'"},
        BadLineCase{"set tirPossible 1", "set: tirPossible takes true or false, not '1'"},
        BadLineCase{"set toucheTir true", "set: unknown field 'toucheTir'"},
        BadLineCase{"set shield", "set: expected 2 arguments, got 1"},
        BadLineCase{"click nowhere", "click: no control named 'nowhere'"},
        BadLineCase{"click sky", "click: no control named 'sky'"},
        BadLineCase{"press NVXJoystick1 10", "press: expected 3 to 4 arguments, got 2"},
        BadLineCase{"move NVXJoystick1 10 y", "move: Y 'y' is not a number"},
        BadLineCase{"release NVXJoystick1 10 10 both", "release: button 'both' is not left, right or middle"},
        BadLineCase{"keydown", "keydown: expected 1 argument, got 0"},
        BadLineCase{"keyup enter", "keyup: unknown key 'enter'"},
        BadLineCase{"keydown vk:", "keydown: unknown key 'vk:'"},
        BadLineCase{"keydown vk:65536", "keydown: unknown key 'vk:65536'"},
        BadLineCase{"keydown vk:16:", "keydown: unknown key 'vk:16:'"},
        BadLineCase{"keydown vk:16:0", "keydown: unknown key 'vk:16:0'"},
        BadLineCase{"keydown vk:65:1114112", "keydown: unknown key 'vk:65:1114112'"},
        BadLineCase{"leave now", "leave: expected 0 arguments, got 1"},
        BadLineCase{"resize 800", "resize: expected 2 arguments, got 1"},
        BadLineCase{"resize 0 600", "resize: the size must be from 1 to 16384 on each side"},
        BadLineCase{"resize 800 x", "resize: height 'x' is not a number"},
        BadLineCase{"place nothing 1 2 3", "place: no 3D node named 'nothing'"},
        BadLineCase{"place btnPlay 1 2 3", "place: no 3D node named 'btnPlay'"},
        BadLineCase{"place NVXPlayerPosition 1 2 x", "place: Z 'x' is not a number"},
        BadLineCase{"place saucer:999 1 2 3", "place: no saucer:999 (the container holds 25)"},
        BadLineCase{"place box:-1 1 2 3", "place: no box:-1 (the container holds 25)"},
        BadLineCase{"turn 10", "turn: expected 2 arguments, got 1"},
        BadLineCase{"dump now", "dump: expected 0 arguments, got 1"},
        // Each counter takes values far from the ends of its type; the speeds are bounded too.
        BadLineCase{"set shield -2147483648", "set: shield must be from -1000000 to 1000000, not -2147483648"},
        BadLineCase{"set nbBalles 1000001", "set: nbBalles must be from -1000000 to 1000000, not 1000001"},
        BadLineCase{"set vitesseTouche -1001", "set: vitesseTouche must be from -1000 to 1000, not -1001"},
        BadLineCase{"set vitesse 1e-50",
                    "set: vitesse '1e-50' is out of range (a number here is 0 or from 1.2e-38 to 3.4e38 either way)"},
        BadLineCase{"turn 1e39 0",
                    "turn: heading '1e39' is out of range (a number here is 0 or from 1.2e-38 to 3.4e38 either way)"},
        BadLineCase{"keydown #", "keydown: expected 1 argument, got 0 ('#' starts a comment: the key that types it "
                                 "is spelt vk:51:35)"},
        BadLineCase{"set shield #5", "set: expected 2 arguments, got 1 ('#' starts a comment)"},
        // Raw input is never echoed as it stands: control characters are written out.
        BadLineCase{"bogus\x1b[2J\x07", "unknown command 'bogus\\x1b[2J\\x07'"}));

// A refused word is quoted in the message, so its length has to be bounded there.
TEST_F(ScriptTest, ALongWordIsCutShortInTheMessage) {
  Run("click btnPlay");
  const std::string error = Refused("set shield " + std::string(10'000'000, '7'));
  // The failure text is cut as well, or a regression would print ten million digits.
  EXPECT_LT(error.size(), 200u) << error.substr(0, 300);
  // The dots stand inside the closing quote, which shows that the word was cut and not the message
  // around it.
  EXPECT_TRUE(error.ends_with("7777...'")) << error.substr(0, 300);
}

// The limits are inclusive: 1000000 is taken here, while the table above has 1000001 refused.
TEST_F(ScriptTest, CountersTakeTheEndsOfTheirRange) {
  // The speed is checked only for being accepted, since Run fails the test on a refused line.
  Run("set shield -1000000\nset nbBalles 1000000\nset vitesse -1000");
  const auto d = Dump();
  EXPECT_EQ(d["state"]["shield"], -1000000);
  EXPECT_EQ(d["state"]["nbBalles"], 1000000);
}

TEST_F(ScriptTest, CommentsBlankLinesAndCarriageReturnsAreIgnored) {
  // getline removes only the '\n', so the runner receives the '\r'. It arrives once inside a
  // comment and once right after an argument, where "3\r" must still read as 3.
  Run("# a comment\n\n   \nclick btnPlay   # go\r\ntick 3\r\n");
  auto d = Dump();
  EXPECT_EQ(d["screen"], "space");
  EXPECT_EQ(d["tick"], 3);
}

// The dump is taken in the menu, before any game starts, so readers can count on these keys from
// the beginning. Additional keys do not fail the test.
TEST_F(ScriptTest, DumpHasEveryKeyOnOneLine) {
  auto d = Dump();
  for (const char* key : {"tick", "screen", "overlay", "state", "dashboard", "blink", "message", "rig", "saucers",
                          "boxes", "shots", "enemyShots", "hud", "animations", "links"})
    EXPECT_TRUE(d.contains(key)) << key;
  for (const char* key : {"shield", "porteeTir", "puissanceTir", "nbBalles", "nbEnnemisRestants", "vitesse",
                          "vitesseTouche", "tirPossible", "tirEnnemiEnCours", "toucheDroite", "toucheGauche",
                          "toucheAvancer", "toucheReculer", "toucheTir"})
    EXPECT_TRUE(d["state"].contains(key)) << key;
  for (const char* key : {"position", "heading", "pitch", "next", "direction"})
    EXPECT_TRUE(d["rig"].contains(key)) << key;
  // Exactly one newline, and it is the last character, so a reader can take one line as one whole
  // dump.
  EXPECT_EQ(std::count(rawDump_.begin(), rawDump_.end(), '\n'), 1);
  EXPECT_EQ(rawDump_.back(), '\n');
}

// The raw text is searched because parsing would hide the spelling: 0.15 held in single precision
// and printed as a double comes out as 0.15000000596046448.
TEST_F(ScriptTest, DumpWritesTheShortestSinglePrecisionText) {
  Run("set vitesse 0.15\nset vitesseTouche -0.001\nturn 0.1 1e-7\nplace NVXPlayerPosition 1.5 -2 1e+20");
  // Called for its side effect of filling rawDump_.
  Dump();
  // The comma belongs to the search, otherwise a longer number beginning with 0.15 would match
  // too.
  EXPECT_NE(rawDump_.find("\"vitesse\":0.15,"), std::string::npos) << rawDump_;
  EXPECT_NE(rawDump_.find("\"vitesseTouche\":-0.001,"), std::string::npos) << rawDump_;
  EXPECT_NE(rawDump_.find("\"heading\":0.1,"), std::string::npos) << rawDump_;
  // Whole numbers keep a decimal part, so -2 is written as -2.0.
  EXPECT_NE(rawDump_.find("\"position\":[1.5,-2.0,1e+20]"), std::string::npos) << rawDump_;
  // Compared by value as a float, which leaves the spelling of the exponent open.
  EXPECT_EQ(Dump()["rig"]["pitch"].get<float>(), 1e-7f);
}

TEST_F(ScriptTest, PlaceAndTurnMoveTheRig) {
  Run("place NVXPlayerPosition 1 2 3\nturn 45 -10");
  auto rig = Dump()["rig"];
  // The JSON library compares numbers by value, so the integers here equal the floating-point
  // coordinates in the dump.
  EXPECT_EQ(rig["position"], nlohmann::json::parse("[1,2,3]"));
  EXPECT_EQ(rig["heading"], 45);
  EXPECT_EQ(rig["pitch"], -10);
  // The pitch is the X rotation of the dummy orientation node, with the same sign as in the script
  // and the dump.
  EXPECT_FLOAT_EQ(F().NVXPlayerPosition->getDummyOrientation()->RotationAngle.X, -10);
}

TEST_F(ScriptTest, JoystickDragIsRoutedAndKeepsTheMouseOutsideItsBounds) {
  // The optional last word of move is the button held during the move; without it the move counts
  // as a plain hover.
  Run("click btnPlay\npress NVXJoystick1 75 75\nmove NVXJoystick1 90 75 left");
  EXPECT_NEAR(Dump()["rig"]["heading"].get<double>(), 9, 1e-4);  // 15 units of 150 at sensitivity 90
  // The joystick captured the mouse at the press: a move far outside still turns the ship.
  Run("move NVXJoystick1 240 75 left");
  // The pointer is now 165 units right of the press at 75, and 165 / 150 * 90 = 99.
  EXPECT_NEAR(Dump()["rig"]["heading"].get<double>(), 99, 1e-3);
  Run("move NVXJoystick1 240 60 left");
  EXPECT_NEAR(Dump()["rig"]["pitch"].get<double>(), 9, 1e-4);  // dragging up raises the pitch
  // After the release, moves without a button turn nothing.
  Run("release NVXJoystick1 240 60\nmove NVXJoystick1 10 10");
  // Had the drag still been active, going from 240 to 10 would have taken 138 off the heading.
  EXPECT_NEAR(Dump()["rig"]["heading"].get<double>(), 99, 1e-3);
}

// A name yields both a key code and the character typed. "z" and "Z" share code 90 and differ only
// in the character, while keys that type nothing, such as the arrows, carry 0.
TEST(ScriptSyntax, KeyNames) {
  struct KeyCase {
    const char* name;
    uint16_t key;
    char32_t keyChar;
  };
  const KeyCase cases[] = {{"z", 90, U'z'}, {"Z", 90, U'Z'},     {"q", 81, U'q'},  {"1", 49, U'1'},
                           {"%", 53, U'%'}, {"'", 222, U'\''},  {"space", 32, U' '}, {"escape", 27, 0},
                           {"left", 37, 0}, {"up", 38, 0},       {"right", 39, 0}, {"down", 40, 0}};
  for (const KeyCase& c : cases) {
    auto k = game::script::ParseKey(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(k->key, c.key) << c.name;
    EXPECT_EQ(k->keyChar, c.keyChar) << c.name;
  }
  // Named keys are case-sensitive, so "Space" is refused. "é" is more than one byte in UTF-8, and
  // \x7f is a control character.
  for (const char* bad : {"", "zz", "Space", "é", "\x7f", "vk:-1", "vk:1:2:3", "vk:x"})
    EXPECT_FALSE(game::script::ParseKey(bad)) << bad;
}

// Every key the window can deliver has a name that reads back to exactly that key: the short one
// where it exists, vk:CODE[:CHAR] otherwise ('#' would start a comment).
TEST(ScriptSyntax, KeyNameReadsBackToTheSameKey) {
  struct NameCase {
    uint16_t key;
    char32_t keyChar;
    const char* name;
  };
  // The long form appears wherever a short name would lose something: "1" reads back as code 49,
  // so code 97 typing '1' needs vk:97:49, and "z" would add a character to a bare 90.
  const NameCase cases[] = {{90, U'z', "z"},          {90, U'Z', "Z"},           {32, U' ', "space"},
                            {27, 0, "escape"},        {39, 0, "right"},          {16, 0, "vk:16"},
                            {0, 0, "vk:0"},           {51, U'#', "vk:51:35"},    {50, U'\u00e9', "vk:50:233"},
                            {97, U'1', "vk:97:49"},   {90, 0, "vk:90"},          {112, 0, "vk:112"}};
  for (const NameCase& c : cases) {
    const std::string name = game::script::KeyName({c.key, c.keyChar});
    EXPECT_EQ(name, c.name);
    auto back = game::script::ParseKey(name);
    ASSERT_TRUE(back) << name;
    EXPECT_EQ(back->key, c.key) << name;
    EXPECT_EQ(back->keyChar, c.keyChar) << name;
  }
}

TEST(RandomGenerator, SameSeedSameDrawsAndEveryDrawInRange) {
  // a and b share a seed and must agree on each draw; c has another seed and must part from them
  // at least once.
  game::TRandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Next(300);
    EXPECT_EQ(x, b.Next(300));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 300);
    // |= evaluates its right side even once differs is true, so c draws in every round. A single
    // equal draw proves nothing, hence the running result.
    differs |= x != c.Next(300);
  }
  EXPECT_TRUE(differs);
  // The bound is exclusive, so 1 leaves only 0 to draw. A bound of 0 has no value in range and
  // yields 0 as well.
  EXPECT_EQ(a.Next(0), 0);
  EXPECT_EQ(a.Next(1), 0);
}

}  // namespace
