// Gamepads through SDL's controller API, with SDL's virtual joystick standing in for a pad: plugged
// in while running, its stick, trigger and buttons reach the form in its units, and pulled out.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <algorithm>
#include <string>
#include <vector>
#include "framework/form.h"
#include "platform/gamepads.h"

namespace {

struct PadLog {
  std::vector<std::string> lines;
  void Attach(TForm& form) {
    form.OnPadConnection = [this](TFmxObject*, bool c) { lines.push_back(c ? "connect" : "disconnect"); };
    form.OnPadAxis = [this](TFmxObject*, TPadAxis a, float v) {
      lines.push_back("axis " + std::to_string(int(a)) + " " + std::to_string(v).substr(0, 4));
    };
    form.OnPadButton = [this](TFmxObject*, TPadButton b, bool d) {
      lines.push_back("button " + std::to_string(int(b)) + (d ? " down" : " up"));
    };
  }
};

// Hands every pending event to the pads.
void Pump(platform::Gamepads& pads) {
  SDL_JoystickUpdate();
  SDL_Event e;
  while (SDL_PollEvent(&e)) pads.Handle(e);
}

TEST(PadAxisValue, ScalesTheRawRangeToOne) {
  EXPECT_FLOAT_EQ(platform::PadAxisValue(0), 0);
  EXPECT_FLOAT_EQ(platform::PadAxisValue(32767), 1);
  EXPECT_FLOAT_EQ(platform::PadAxisValue(-32768), -1);  // clamped: the range is one longer below
  EXPECT_NEAR(platform::PadAxisValue(16384), 0.5, 1e-4);
}

TEST(Gamepads, AVirtualPadIsPickedUpDrivesTheFormAndGoes) {
  TForm form;
  PadLog log;
  log.Attach(form);
  platform::Gamepads pads(form);
  Pump(pads);
  ASSERT_EQ(pads.Count(), 0u);
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) GTEST_SKIP() << "no virtual joysticks in this SDL: " << SDL_GetError();
  Pump(pads);
  ASSERT_EQ(pads.Count(), 1u);
  ASSERT_EQ(log.lines, std::vector<std::string>{"connect"});
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(joystick, nullptr);
  log.lines.clear();
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 16384);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
  Pump(pads);
  const auto has = [&](const std::string& line) {
    return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
  };
  EXPECT_TRUE(has("axis 0 0.50")) << ::testing::PrintToString(log.lines);
  EXPECT_TRUE(has("axis 5 1.00")) << ::testing::PrintToString(log.lines);
  EXPECT_TRUE(has("button 0 down")) << ::testing::PrintToString(log.lines);
  EXPECT_TRUE(has("button 6 down")) << ::testing::PrintToString(log.lines);
  pads.Rumble(0.5f, 50);  // a virtual pad has no motors: nothing happens, nothing fails
  SDL_JoystickDetachVirtual(index);
  Pump(pads);
  EXPECT_EQ(pads.Count(), 0u);
  EXPECT_EQ(log.lines.back(), "disconnect");
}

}  // namespace
