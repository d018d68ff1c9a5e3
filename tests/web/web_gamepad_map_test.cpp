#include <gtest/gtest.h>
#include <cmath>
#include <utility>
#include <string>
#include <vector>
#include "framework/form.h"
#include "platform_web/web_gamepad_map.h"

using platform_web::MapStandardPad;
using platform_web::WebPadReading;
using platform_web::WebPadTracker;

namespace {

// A pad of the standard layout at rest: 4 axes, 17 buttons.
WebPadReading Standard() {
  WebPadReading r;
  r.connected = true;
  r.standard = true;
  r.axes.assign(4, 0.0);
  r.buttons.assign(17, 0.0);
  r.pressed.assign(17, false);
  return r;
}

WebPadReading Press(WebPadReading r, int button, double value = 1.0) {
  r.buttons[size_t(button)] = value;
  r.pressed[size_t(button)] = value > 0.5;
  return r;
}

// What the form received, one line each: "connect", "axis 5 1", "button 0 down"...
struct FormLog {
  TForm form;
  std::vector<std::string> lines;
  FormLog() {
    form.OnPadAxis = [this](TFmxObject*, TPadAxis a, float v) {
      lines.push_back("axis " + std::to_string(int(a)) + " " + std::to_string(v));
    };
    form.OnPadButton = [this](TFmxObject*, TPadButton b, bool down) {
      lines.push_back("button " + std::to_string(int(b)) + (down ? " down" : " up"));
    };
    form.OnPadConnection = [this](TFmxObject*, bool c) { lines.push_back(c ? "connect" : "disconnect"); };
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

std::string Axis(TPadAxis a, float v) { return "axis " + std::to_string(int(a)) + " " + std::to_string(v); }
std::string Button(TPadButton b, bool down) { return "button " + std::to_string(int(b)) + (down ? " down" : " up"); }

}  // namespace

// The standard layout's controls land on the form's, as SDL's layout names them on the desktop.
TEST(WebGamepadMap, StandardLayoutToTheFormsControls) {
  struct Case {
    int button;
    TPadButton want;
  };
  const Case buttons[] = {
      {0, TPadButton::A},          {1, TPadButton::B},         {2, TPadButton::X},
      {3, TPadButton::Y},          {4, TPadButton::LeftShoulder}, {5, TPadButton::RightShoulder},
      {8, TPadButton::Back},       {9, TPadButton::Start},     {10, TPadButton::LeftStick},
      {11, TPadButton::RightStick}, {12, TPadButton::DPadUp},  {13, TPadButton::DPadDown},
      {14, TPadButton::DPadLeft},  {15, TPadButton::DPadRight}, {16, TPadButton::Guide},
  };
  for (const Case& c : buttons) {
    const auto controls = MapStandardPad(Press(Standard(), c.button));
    for (size_t b = 0; b < controls.buttons.size(); ++b)
      EXPECT_EQ(controls.buttons[b], b == size_t(c.want)) << "standard button " << c.button << ", form button " << b;
    for (float v : controls.axes) EXPECT_EQ(v, 0.f) << "standard button " << c.button;
  }

  WebPadReading pad = Standard();
  pad.axes = {0.5, -1.0, 0.25, 1.0};
  pad = Press(Press(pad, 6, 0.3), 7, 1.0);  // triggers are analogue buttons 6 (left) and 7 (right)
  const auto controls = MapStandardPad(pad);
  EXPECT_FLOAT_EQ(controls.axes[size_t(TPadAxis::LeftX)], 0.5f);
  EXPECT_FLOAT_EQ(controls.axes[size_t(TPadAxis::LeftY)], -1.f);  // pushed up, as SDL reports it
  EXPECT_FLOAT_EQ(controls.axes[size_t(TPadAxis::RightX)], 0.25f);
  EXPECT_FLOAT_EQ(controls.axes[size_t(TPadAxis::RightY)], 1.f);
  EXPECT_NEAR(controls.axes[size_t(TPadAxis::TriggerLeft)], 0.3f, 1e-4);
  EXPECT_FLOAT_EQ(controls.axes[size_t(TPadAxis::TriggerRight)], 1.f);
  for (bool b : controls.buttons) EXPECT_FALSE(b) << "a trigger is an axis, not a button";
}

// What a browser may report beyond the layout: out of range, not a number, too few entries, noise.
TEST(WebGamepadMap, OddReadingsStayInRange) {
  WebPadReading pad = Standard();
  pad.axes = {1.7, -3.0, std::nan(""), INFINITY};
  pad.buttons[6] = -0.5;  // a trigger below rest
  pad.buttons[7] = 1.5;
  auto c = MapStandardPad(pad);
  EXPECT_EQ(c.axes[size_t(TPadAxis::LeftX)], 1.f);
  EXPECT_EQ(c.axes[size_t(TPadAxis::LeftY)], -1.f);
  EXPECT_EQ(c.axes[size_t(TPadAxis::RightX)], 0.f);
  EXPECT_EQ(c.axes[size_t(TPadAxis::RightY)], 0.f);
  EXPECT_EQ(c.axes[size_t(TPadAxis::TriggerLeft)], 0.f);
  EXPECT_EQ(c.axes[size_t(TPadAxis::TriggerRight)], 1.f);

  WebPadReading shortPad;  // two axes and four buttons: the rest are at rest
  shortPad.connected = shortPad.standard = true;
  shortPad.axes = {0.5, 0.5};
  shortPad.buttons = {1, 0, 0, 0};
  shortPad.pressed = {true, false, false, false};
  c = MapStandardPad(shortPad);
  EXPECT_FLOAT_EQ(c.axes[size_t(TPadAxis::LeftY)], 0.5f);
  EXPECT_EQ(c.axes[size_t(TPadAxis::RightX)], 0.f);
  EXPECT_EQ(c.axes[size_t(TPadAxis::TriggerRight)], 0.f);
  EXPECT_TRUE(c.buttons[size_t(TPadButton::A)]);
  EXPECT_FALSE(c.buttons[size_t(TPadButton::Start)]);
}

// From poll to poll the form hears connections and changes only, as from SDL's events.
TEST(WebGamepadMap, TrackerHandsTheFormWhatChanged) {
  FormLog log;
  WebPadTracker tracker(log.form);

  tracker.Update({});
  EXPECT_TRUE(log.Take().empty());

  // A pad that arrives already holding A and the right trigger.
  WebPadReading pad = Press(Press(Standard(), 0), 7, 1.0);
  tracker.Update({pad});
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"connect", Axis(TPadAxis::TriggerRight, 1.f),
                                                  Button(TPadButton::A, true)}));
  EXPECT_EQ(tracker.Connected(), 1u);

  tracker.Update({pad});
  EXPECT_TRUE(log.Take().empty()) << "the same reading again is no change";

  pad = Press(pad, 0, 0.0);
  pad.axes[0] = -0.5;
  tracker.Update({pad});
  EXPECT_EQ(log.Take(), (std::vector<std::string>{Axis(TPadAxis::LeftX, -0.5f), Button(TPadButton::A, false)}));

  // A second pad, in the browser's second slot, and one without the standard layout in the third.
  WebPadReading odd = Press(Standard(), 9);
  odd.standard = false;
  tracker.Update({pad, Press(Standard(), 9), odd});
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"connect", Button(TPadButton::Start, true)}));
  EXPECT_EQ(tracker.Connected(), 2u);

  // The first goes (its slot empties); the second stays as it was.
  tracker.Update({WebPadReading{}, Press(Standard(), 9)});
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"disconnect"}));
  // The browser's list shrinks: the second goes too.
  tracker.Update({});
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"disconnect"}));
  EXPECT_EQ(tracker.Connected(), 0u);

  // Back in the first slot, at rest: a connection and nothing else.
  tracker.Update({Standard()});
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"connect"}));
}
