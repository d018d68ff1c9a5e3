// The binding table: defaults as the post-it says, a rebound key works and the old one no longer
// does, a key does one thing only, reset to defaults, and the keys as the settings file writes them.
#include "game/key_bindings.h"
#include "gameplay_fixture.h"

namespace {

using game::BoundKey;
using game::GameAction;
using game::KeyBindings;

TEST_F(GameplayTest, AReboundKeyWorksAndTheOldOneNoLongerDoes) {
  ASSERT_TRUE(F().keyBindings.Bind(GameAction::Accelerate, 0, {87, U'W'}));
  F().KeyDown(90, U'z');
  EXPECT_FALSE(F().toucheAvancer);
  F().KeyDown(87, U'w');
  EXPECT_TRUE(F().toucheAvancer);
  F().KeyUp(87, U'w');
  EXPECT_FALSE(F().toucheAvancer);
  F().KeyDown(vk::Up, 0);  // the second slot is kept
  EXPECT_TRUE(F().toucheAvancer);
  F().KeyUp(vk::Up, 0);

  // Stop on Backspace, fire on Return, pause on F1: each works, the old keys do nothing.
  F().keyBindings.Bind(GameAction::Stop, 0, {8, 0});
  F().keyBindings.Bind(GameAction::Fire, 0, {vk::Return, 0});
  F().keyBindings.Bind(GameAction::Pause, 0, {112, 0});
  F().vitesse = -0.1f;
  F().KeyDown(vk::Escape, 0);
  EXPECT_EQ(F().vitesse, -0.1f);
  F().KeyDown(8, 0);
  EXPECT_EQ(F().vitesse, 0);
  F().KeyDown(vk::Space, U' ');
  EXPECT_FALSE(F().toucheTir);
  F().KeyDown(vk::Return, 0);
  EXPECT_TRUE(F().toucheTir);
  F().KeyUp(vk::Return, 0);
  F().KeyDown(80, U'p');
  EXPECT_FALSE(F().Paused());
  F().KeyDown(112, 0);
  EXPECT_TRUE(F().Paused());
  F().KeyUp(112, 0);
  F().KeyDown(112, 0);
  EXPECT_FALSE(F().Paused());

  F().keyBindings.ResetToDefaults();
  F().KeyDown(90, U'Z');
  EXPECT_TRUE(F().toucheAvancer);
  F().KeyDown(vk::Escape, 0);
  EXPECT_EQ(F().vitesse, 0);
}

TEST(KeyBindings, AKeyDoesOneThingAndSlotsAreChecked) {
  KeyBindings b;
  EXPECT_EQ(b.ActionOf(0, U'D'), GameAction::Right);
  EXPECT_EQ(b.ActionOf(vk::Left, 0), GameAction::Left);
  EXPECT_EQ(b.ActionOf(vk::Escape, 0), GameAction::Stop);
  EXPECT_EQ(b.ActionOf(80, U'P'), GameAction::Pause);
  EXPECT_EQ(b.ActionOf(90, U'w'), std::nullopt);  // the code of Z typing w is not Z
  // D moves from Right to Fire: Right loses it.
  EXPECT_TRUE(b.Bind(GameAction::Fire, 1, {68, U'D'}));
  EXPECT_EQ(b.ActionOf(0, U'd'), GameAction::Fire);
  EXPECT_TRUE(b.Keys(GameAction::Right)[0].Empty());
  EXPECT_TRUE(b.Matches(GameAction::Right, vk::Right, 0));
  // A slot out of range changes nothing; an empty key clears a slot.
  EXPECT_FALSE(b.Bind(GameAction::Fire, 2, {0, U'x'}));
  EXPECT_FALSE(b.Bind(GameAction::Count, 0, {0, U'x'}));
  EXPECT_EQ(b.ActionOf(0, U'x'), std::nullopt);
  EXPECT_TRUE(b.Bind(GameAction::Fire, 0, {}));
  EXPECT_FALSE(b.Matches(GameAction::Fire, vk::Space, U' '));
  b.ResetToDefaults();
  EXPECT_EQ(b.ActionOf(vk::Space, U' '), GameAction::Fire);
  EXPECT_EQ(b.ActionOf(0, U'd'), GameAction::Right);
}

TEST(KeyBindings, KeysAsTextReadBack) {
  struct Case {
    BoundKey key;
    const char* text;
    const char* label;
  };
  for (const Case& c : {Case{{0, U'z'}, "z", "Z"}, Case{{0, U' '}, "space", "Space"},
                        Case{{vk::Escape, 0}, "escape", "Esc"}, Case{{vk::Up, 0}, "up", "Up"},
                        Case{{vk::Return, 0}, "return", "Return"}, Case{{112, 0}, "vk:112", "F1"},
                        Case{{0, U'#'}, "#", "#"}, Case{{0, U'\u00e9'}, "char:233", "Char 233"},
                        Case{{93, 0}, "vk:93", "Key 93"}, Case{{}, "", ""}}) {
    EXPECT_EQ(game::BoundKeyText(c.key), c.text);
    EXPECT_EQ(game::BoundKeyLabel(c.key), c.label);
    EXPECT_EQ(game::ParseBoundKey(c.text), c.key) << c.text;
  }
  EXPECT_EQ(game::ParseBoundKey("Z"), (BoundKey{0, U'z'}));  // letters by character, either case
  for (const char* bad : {"zz", "vk:0", "vk:70000", "vk:-1", "char:10", "char:x", "Space", "vk:"})
    EXPECT_EQ(game::ParseBoundKey(bad), std::nullopt) << bad;
  for (size_t i = 0; i < game::kGameActionCount; ++i)
    EXPECT_EQ(game::ParseActionName(game::ActionName(GameAction(i))), GameAction(i));
  EXPECT_EQ(game::ParseActionName("jump"), std::nullopt);
}

}  // namespace
