// The keyboard in the menu and the dialogs, through the script driver: arrows and Tab move a focus
// shown as the hover glow, Return and Space press it, Escape closes "How to play", Return presses
// the end-of-game "Ok"; in a game Escape still stops the ship.
#include "script_fixture.h"

namespace {

class MenuKeyboardTest : public ScriptTest {
 protected:
  std::string Focus() {
    const nlohmann::json d = Dump();
    return d["focus"].is_null() ? "" : d["focus"].get<std::string>();
  }
  bool Glows(const char* name) {
    auto* glow = dynamic_cast<TGlowEffect*>(F().FindObject(std::string(name) + "Glow"));
    return glow && glow->Active();
  }
};

TEST_F(MenuKeyboardTest, ArrowsAndTabMoveTheFocusShownAsTheGlow) {
  EXPECT_EQ(Focus(), "");  // no glow until the keyboard is used
  EXPECT_FALSE(Glows("btnPlay"));
  struct Step {
    const char* keys;
    const char* focus;
  };
  // The gear in the corner comes after Quit.
  for (const Step& s : {Step{"keydown tab", "btnPlay"}, Step{"keydown tab", "btnHowToPlay"},
                        Step{"keydown down", "btnQuitter"}, Step{"keydown right", "btnSettings"},
                        Step{"keydown right", "btnPlay"},  // wraps
                        Step{"keydown up", "btnSettings"}, Step{"keydown up", "btnQuitter"},
                        Step{"keydown left", "btnHowToPlay"}, Step{"keydown vk:9", "btnQuitter"}}) {
    Run(s.keys);
    EXPECT_EQ(Focus(), s.focus) << s.keys;
    for (const char* b : {"btnPlay", "btnHowToPlay", "btnQuitter", "btnSettings"})
      EXPECT_EQ(Glows(b), std::string(b) == s.focus) << s.keys << " " << b;
  }
  F().KeyDown(vk::Tab, 0, {.Shift = true});  // Shift+Tab goes back
  EXPECT_EQ(Focus(), "btnHowToPlay");
  // The glow of a button under the pointer still shows; the focused one keeps its glow.
  Run("move btnPlay 10 10");
  EXPECT_TRUE(Glows("btnPlay"));
  EXPECT_TRUE(Glows("btnHowToPlay"));
}

TEST_F(MenuKeyboardTest, ReturnOpensHowToPlayAndEscapeClosesIt) {
  Run("keydown down\nkeydown down\nkeydown return\ntick 50");
  nlohmann::json d = Dump();
  EXPECT_EQ(d["overlay"], true);
  EXPECT_EQ(d["focus"], "btnOkCredits");  // the panel's own button
  Run("keydown down");
  EXPECT_EQ(Focus(), "btnOkCredits");  // the buttons under the panel are out of reach
  Run("keydown escape");
  d = Dump();
  EXPECT_EQ(d["overlay"], false);
  EXPECT_EQ(d["focus"], "btnHowToPlay");
  EXPECT_EQ(d["screen"], "menu");
  // Return on the panel's Ok closes it too.
  Run("keydown return\nkeydown return");
  EXPECT_EQ(Dump()["overlay"], false);
}

TEST_F(MenuKeyboardTest, SpaceOrReturnPressesPlayAndTheGameKeysWork) {
  for (const char* press : {"keydown space\nkeyup space", "keydown return\nkeyup return"}) {
    Run("keydown tab");
    Run(press);
    nlohmann::json d = Dump();
    EXPECT_EQ(d["screen"], "space") << press;
    EXPECT_EQ(d["focus"], nullptr) << press;
    EXPECT_EQ(d["state"]["toucheTir"], false) << press;  // the press of Play fires nothing
    Run("tick 2");
    EXPECT_EQ(Dump()["state"]["nbBalles"], 20) << press;
    // In a game Escape still stops the ship, and arrows fly it.
    Run("set vitesse -0.1\nkeydown escape\nkeyup escape\nkeydown up");
    d = Dump();
    EXPECT_EQ(d["state"]["vitesse"], 0) << press;
    EXPECT_EQ(d["state"]["toucheAvancer"], true) << press;
    EXPECT_EQ(d["focus"], nullptr) << press;
    Run("keyup up");
    // Return presses the end-of-game "Ok" (and nothing while there is none).
    Run("keydown return\nkeyup return");
    EXPECT_EQ(Dump()["screen"], "space") << press;
    Run("set nbEnnemisRestants 0\ntick\nkeydown return\nkeyup return");
    EXPECT_EQ(Dump()["screen"], "menu") << press;
  }
}

TEST_F(MenuKeyboardTest, QuitByKeyboardClosesTheWindow) {
  Run("keydown up\nkeydown space");
  EXPECT_TRUE(F().CloseRequested());
}

}  // namespace
