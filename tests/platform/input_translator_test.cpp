#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/form.h"
#include "platform/input_translator.h"

namespace {

// A control that records the mouse events it receives.
class Probe : public TControl {
 public:
  using TControl::TControl;
  std::vector<std::string> log;
  void MouseDown(TMouseButton b, TShiftState s, float x, float y) override {
    TControl::MouseDown(b, s, x, y);
    log.push_back("down " + Describe(b, s, x, y));
  }
  void MouseUp(TMouseButton b, TShiftState s, float x, float y) override {
    TControl::MouseUp(b, s, x, y);
    log.push_back("up " + Describe(b, s, x, y));
  }
  void MouseMove(TShiftState s, float x, float y) override {
    TControl::MouseMove(s, x, y);
    log.push_back("move " + Describe(TMouseButton::Left, s, x, y));
  }
  static std::string Describe(TMouseButton b, TShiftState s, float x, float y) {
    std::string r = b == TMouseButton::Left ? "L" : b == TMouseButton::Right ? "R" : "M";
    r += " [";
    if (s.Left) r += "l";
    if (s.Right) r += "r";
    if (s.Middle) r += "m";
    if (s.Shift) r += "S";
    r += "] " + std::to_string(int(x)) + "," + std::to_string(int(y));
    return r;
  }
};

struct KeyRecord {
  bool down;
  uint16_t key;
  char32_t keyChar;
};

class InputTranslatorTest : public testing::Test {
 protected:
  void SetUp() override {
    form.SetClientSize(800, 600);
    probe = TFmxObject::Make<Probe>(&form, &form, "probe");
    probe->SetBounds(100, 100, 200, 100);
    form.OnKeyDown = [this](TFmxObject*, uint16_t& k, char32_t& c, TShiftState) { keys.push_back({true, k, c}); };
    form.OnKeyUp = [this](TFmxObject*, uint16_t& k, char32_t& c, TShiftState) { keys.push_back({false, k, c}); };
  }
  static SDL_Event Key(bool down, SDL_Keycode sym, SDL_Scancode sc, uint16_t mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    return e;
  }
  static SDL_Event Button(bool down, uint8_t button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(int x, int y, uint32_t state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
  }
  static SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
  }

  TForm form;
  Probe* probe = nullptr;
  std::vector<KeyRecord> keys;
  platform::InputTranslator input{form};
};

TEST_F(InputTranslatorTest, KeysReachTheFormAndRepeatsArriveAsKeyDowns) {
  input.Handle(Key(true, SDLK_z, SDL_SCANCODE_W));
  input.Handle(Key(true, SDLK_z, SDL_SCANCODE_W, 0, true));
  input.Handle(Key(true, SDLK_z, SDL_SCANCODE_W, 0, true));
  input.Handle(Key(false, SDLK_z, SDL_SCANCODE_W));
  input.Handle(Key(true, SDLK_SPACE, SDL_SCANCODE_SPACE));
  ASSERT_EQ(keys.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(keys[i].down);
    EXPECT_EQ(keys[i].key, 90);
    EXPECT_EQ(uint32_t(keys[i].keyChar), uint32_t(U'z'));
  }
  EXPECT_FALSE(keys[3].down);
  EXPECT_EQ(keys[4].key, 32);
  EXPECT_EQ(input.HeldKeys().size(), 1u);  // space, once, however many repeats
}

// Losing focus must not leave the ship turning: every held key is released.
TEST_F(InputTranslatorTest, FocusLossReleasesHeldKeys) {
  input.Handle(Key(true, SDLK_d, SDL_SCANCODE_D));
  input.Handle(Key(true, SDLK_d, SDL_SCANCODE_D, 0, true));
  input.Handle(Key(true, SDLK_UP, SDL_SCANCODE_UP));
  keys.clear();
  EXPECT_EQ(input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST)), platform::InputTranslator::Action::None);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_FALSE(keys[0].down);
  EXPECT_FALSE(keys[1].down);
  EXPECT_EQ(keys[0].key, 68);
  EXPECT_EQ(uint32_t(keys[0].keyChar), uint32_t(U'd'));  // letters are released by their character too
  EXPECT_EQ(keys[1].key, 38);
  EXPECT_TRUE(input.HeldKeys().empty());
  keys.clear();
  input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(keys.empty());
}

// Window points are scaled to the form's pixels (a high-DPI drawable twice the window's size).
TEST_F(InputTranslatorTest, MouseEventsCarryButtonsAndScaleToDrawablePixels) {
  input.SetScale(2, 2);
  input.Handle(Motion(60, 60, 0));           // (120,120): over the probe at (20,20)
  input.Handle(Button(true, SDL_BUTTON_LEFT, 75, 70));
  input.Handle(Motion(80, 70, SDL_BUTTON_LMASK));
  input.Handle(Button(true, SDL_BUTTON_RIGHT, 80, 70));
  input.Handle(Button(false, SDL_BUTTON_RIGHT, 80, 70));
  input.Handle(Button(false, SDL_BUTTON_LEFT, 80, 70));
  const std::vector<std::string> expected{
      "move L [] 20,20",  "down L [l] 50,40", "move L [l] 60,40",
      "down R [lr] 60,40", "up R [lr] 60,40",  "up L [l] 60,40",
  };
  EXPECT_EQ(probe->log, expected);
}

TEST_F(InputTranslatorTest, LeavingTheWindowEndsTheHover) {
  input.Handle(Motion(150, 150, 0));
  EXPECT_TRUE(probe->IsMouseOver());
  input.Handle(Window(SDL_WINDOWEVENT_LEAVE));
  EXPECT_FALSE(probe->IsMouseOver());
}

TEST_F(InputTranslatorTest, WindowEventsBecomeActions) {
  using A = platform::InputTranslator::Action;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(input.Handle(quit), A::Quit);
  EXPECT_EQ(input.Handle(Window(SDL_WINDOWEVENT_CLOSE)), A::Quit);
  EXPECT_EQ(input.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), A::Resized);
  EXPECT_EQ(input.Handle(Key(true, SDLK_F11, SDL_SCANCODE_F11)), A::ToggleFullscreen);
  EXPECT_EQ(input.Handle(Key(true, SDLK_F11, SDL_SCANCODE_F11, 0, true)), A::None);  // held F11 toggles once
  EXPECT_TRUE(keys.empty());
}

// M mutes the sound: recognised by the character it types (the key that types "m" on an AZERTY
// layout sits where QWERTY has ";"), toggled once however long it is held, never seen by the game,
// so it neither changes the game nor appears in a recording. With Ctrl or Alt it is an ordinary key.
TEST_F(InputTranslatorTest, MTogglesMuteAndNeverReachesTheGame) {
  using A = platform::InputTranslator::Action;
  EXPECT_EQ(input.Handle(Key(true, SDLK_m, SDL_SCANCODE_SEMICOLON)), A::ToggleMute);
  EXPECT_EQ(input.Handle(Key(true, SDLK_m, SDL_SCANCODE_SEMICOLON, 0, true)), A::None);
  EXPECT_EQ(input.Handle(Key(false, SDLK_m, SDL_SCANCODE_SEMICOLON)), A::None);
  EXPECT_EQ(input.Handle(Key(true, SDLK_m, SDL_SCANCODE_M, KMOD_LSHIFT)), A::ToggleMute);  // "M"
  EXPECT_EQ(input.Handle(Key(false, SDLK_m, SDL_SCANCODE_M, KMOD_LSHIFT)), A::None);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(input.HeldKeys().empty());
  // The key where QWERTY has M types "," on AZERTY: an ordinary key for the game.
  EXPECT_EQ(input.Handle(Key(true, SDLK_COMMA, SDL_SCANCODE_M)), A::None);
  EXPECT_EQ(input.Handle(Key(true, SDLK_m, SDL_SCANCODE_M, KMOD_LCTRL)), A::None);
  EXPECT_EQ(keys.size(), 2u);
}

}  // namespace
