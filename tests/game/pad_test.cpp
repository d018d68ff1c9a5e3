// The gamepad through the driver's `pad` commands, in one table: the dead zone's edges, the
// triggers as the Z and S keys (same steps, same repeats), one shot per press of A, B and Start,
// the menu's d-pad, and pads plugged in and out while the game runs.
#include <cmath>
#include "script_fixture.h"

namespace {

struct Expect {
  const char* pointer;  // into the dump
  double value;
};

struct PadCase {
  const char* name;
  const char* script;  // run after Play (or on the menu when it starts with "menu")
  std::vector<Expect> expect;
};

// The heading after `ticks` firings with the left stick at `length` of full tilt, past the 15 %
// dead zone, from a rig that starts at heading 0: the joystick's 90 degrees a second at full tilt.
double Turned(double length, int ticks) { return (length - 0.15) / 0.85 * 0.9 * ticks; }

class PadTable : public ScriptTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadTable, Case) {
  const PadCase& c = GetParam();
  const std::string script = c.script;
  if (script.rfind("menu", 0) == 0) Run(script.substr(4));
  else Run("click btnPlay\nturn 0 0\npatrols off\npad connect\n" + script);
  const nlohmann::json d = Dump();
  for (const Expect& e : c.expect) {
    const nlohmann::json& v = d.at(nlohmann::json::json_pointer(e.pointer));
    if (v.is_boolean()) EXPECT_EQ(v.get<bool>(), e.value != 0) << e.pointer;
    else if (v.is_string()) ADD_FAILURE() << e.pointer << " is a string: " << v;
    else EXPECT_NEAR(v.get<double>(), e.value, 1e-4) << e.pointer;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pad, PadTable,
    ::testing::Values(
        // The dead zone is radial: 0.15 of full tilt in any direction.
        PadCase{"inside_the_dead_zone", "pad axis leftx 0.15\ntick 50", {{"/rig/heading", 0}, {"/rig/pitch", 0}}},
        PadCase{"diagonal_inside", "pad axis leftx 0.1\npad axis lefty -0.1\ntick 50", {{"/rig/heading", 0}}},
        // Each axis alone is within a square dead zone of 0.15, the push is not.
        PadCase{"diagonal_past_the_edge", "pad axis leftx 0.12\npad axis lefty -0.12\ntick 10",
                {{"/rig/heading", Turned(std::hypot(0.12, 0.12), 10) / std::sqrt(2.0)},
                 {"/rig/pitch", Turned(std::hypot(0.12, 0.12), 10) / std::sqrt(2.0)}}},
        PadCase{"just_past_the_edge", "pad axis leftx 0.2\ntick 10", {{"/rig/heading", Turned(0.2, 10)}}},
        PadCase{"full_left_turns_faster", "pad axis leftx -1\ntick 10", {{"/rig/heading", -Turned(1, 10)}}},
        PadCase{"stick_down_looks_down", "pad axis lefty 1\ntick 10", {{"/rig/pitch", -Turned(1, 10)}}},
        PadCase{"back_to_rest_stops", "pad axis leftx 1\ntick 10\npad axis leftx 0.05\ntick 10",
                {{"/rig/heading", Turned(1, 10)}}},
        // Triggers are the Z and S keys: pressed from half-way, released under 0.3.
        PadCase{"trigger_short_of_half", "pad axis righttrigger 0.49",
                {{"/state/toucheAvancer", 0}, {"/state/vitesseTouche", 0}}},
        PadCase{"trigger_half_way_is_z", "pad axis righttrigger 0.5",
                {{"/state/toucheAvancer", 1}, {"/state/vitesseTouche", 0.001}}},
        PadCase{"trigger_resting_above_release", "pad axis righttrigger 0.9\npad axis righttrigger 0.35\n"
                                                 "pad axis righttrigger 0.6",
                {{"/state/toucheAvancer", 1}, {"/state/vitesseTouche", 0.001}}},
        PadCase{"trigger_let_go", "pad axis righttrigger 0.9\npad axis righttrigger 0.29",
                {{"/state/toucheAvancer", 0}, {"/state/vitesseTouche", 0}}},
        PadCase{"left_trigger_is_s", "pad axis lefttrigger 1\ntick 10",
                {{"/state/toucheReculer", 1}, {"/state/vitesse", 0.01}}},
        PadCase{"same_steps_as_z", "pad axis righttrigger 1\ntick 10", {{"/state/vitesse", -0.01}}},
        // A held trigger repeats like a held key: first after 66 firings, then every 4.
        PadCase{"held_trigger_repeats", "pad axis righttrigger 1\ntick 65",
                {{"/state/vitesseTouche", 0.001}}},
        PadCase{"first_repeat", "pad axis righttrigger 1\ntick 66", {{"/state/vitesseTouche", 0.002}}},
        PadCase{"repeats", "pad axis righttrigger 1\ntick 74", {{"/state/vitesseTouche", 0.004}}},
        // A fires as Space: one press, one shot.
        PadCase{"a_held_fires_once", "pad button a down\ntick 100", {{"/state/nbBalles", 19}}},
        PadCase{"a_pressed_twice", "pad button a down\ntick 5\npad button a up\npad button a down\ntick 5\n"
                                   "pad button a down\ntick 5",
                {{"/state/nbBalles", 18}, {"/state/toucheTir", 1}}},
        PadCase{"b_stops", "set vitesse -0.1\npad button b down", {{"/state/vitesse", 0}}},
        PadCase{"start_pauses", "pad button start down\ntick 10", {{"/paused", 1}, {"/tick", 0}}},
        // Hot-plugging: a second pad adds to the first; the last one going lets go of what it held.
        PadCase{"plugged_in", "pad connect", {{"/pad/connected", 2}}},
        PadCase{"unplugged_while_held", "pad axis righttrigger 1\npad button a down\npad disconnect",
                {{"/pad/connected", 0}, {"/state/toucheAvancer", 0}, {"/state/toucheTir", 0}}},
        PadCase{"replugged_after", "pad axis righttrigger 1\npad disconnect\npad connect\npad axis righttrigger 1",
                {{"/pad/connected", 1}, {"/state/toucheAvancer", 1}}},
        // In the menu: the d-pad moves the focus, A presses, B goes back.
        PadCase{"menu_a_presses_how_to_play",
                "menupad connect\npad button dpdown down\npad button dpdown up\npad button dpdown down\n"
                "pad button a down",
                {{"/overlay", 1}}},
        PadCase{"menu_b_goes_back",
                "menupad connect\npad button dpup down\npad button dpup up\npad button dpup down\npad button a down\n"
                "pad button a up\npad button b down",
                {{"/overlay", 0}, {"/pad/connected", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, PadLinesAreChecked) {
  for (const char* line : {"pad", "pad jump", "pad axis leftz 0.5", "pad axis leftx 1.5", "pad axis lefttrigger -0.1",
                           "pad axis leftx nope", "pad button z down", "pad button a pressed", "pad connect now",
                           "pad disconnect"})
    EXPECT_NE(Refused(line).find("pad"), std::string::npos) << line;
  EXPECT_EQ(Dump()["pad"]["connected"], 0);
}

TEST_F(ScriptTest, TheDeadZoneIsASetting) {
  Run("click btnPlay\nturn 0 0\npad connect");
  F().pad.SetDeadZone(0.5f);
  Run("pad axis leftx 0.45\ntick 10");
  EXPECT_EQ(Dump()["rig"]["heading"], 0);
  F().pad.SetDeadZone(0);
  F().invertPadPitch = true;
  Run("pad axis leftx 0\npad axis lefty 0.5\ntick 10");
  EXPECT_NEAR(Dump()["rig"]["pitch"].get<double>(), 0.5 * 0.9 * 10, 1e-4);
  F().pad.SetDeadZone(5);
  EXPECT_FLOAT_EQ(F().pad.DeadZone(), game::PadInput::kMaxDeadZone);
}

}  // namespace

#include "gameplay_fixture.h"

namespace {

// A saucer's shot that hits the ship asks for one rumble; the shot leaving the saucer does not.
TEST_F(GameplayTest, AHitOfTheShipAsksForARumble) {
  std::vector<float> rumbles;
  F().OnRumble = [&rumbles](float strength, uint32_t ms) {
    EXPECT_GT(ms, 0u);
    rumbles.push_back(strength);
  };
  Saucer(Rig().Position + Direction() * 9);
  for (int i = 0; i < 6; ++i) TAnimator::Default().Fire();
  EXPECT_TRUE(rumbles.empty());
  TAnimator::Default().Fire();
  ASSERT_EQ(rumbles.size(), 1u);
  EXPECT_GT(rumbles[0], 0);
  EXPECT_EQ(F().shield, 90);
  F().OnRumble = nullptr;
}

}  // namespace
