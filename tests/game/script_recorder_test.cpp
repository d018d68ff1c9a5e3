// Recording: what the form receives becomes a script that, replayed on a fresh form with the seed
// and size of its first line, ends in the same state.
#include <regex>
#include "framework/form.h"
#include "game/script/script_recorder.h"
#include "kit/NVXJoystick.h"
#include "script_fixture.h"

namespace {

class RecorderTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    recorder_ = std::make_unique<game::ScriptRecorder>(*form_, recording_, 1234, "my run.txt");
  }
  void TearDown() override {
    recorder_.reset();
    ScriptTest::TearDown();
  }

  // A script line played into the form while recording, as the windowed run plays its script.
  bool Played(const std::string& line) {
    std::string error;
    recorder_->BeginScriptLine();
    const bool ran = runner_->RunLine(line, ++lineNo_, error);
    recorder_->EndScriptLine(line, ran);
    return ran;
  }

  static void Fire(int n) {
    for (int i = 0; i < n; ++i) TAnimator::Default().Fire();
  }

  // The centre of a control in the form's coordinates.
  TPointF Centre(const char* name) {
    auto* c = dynamic_cast<TControl*>(form_->FindObject(name));
    EXPECT_NE(c, nullptr) << name;
    return c ? c->LocalToAbsolute(c->LocalRect().Center()) : TPointF{};
  }

  // Replays the recording on a fresh form built from its first line, the recorded form gone;
  // returns every line the replay printed.
  std::vector<std::string> Replay() {
    const std::string text = recording_.str();
    std::smatch m;
    const std::string header = text.substr(0, text.find('\n'));
    EXPECT_TRUE(std::regex_match(header, m, std::regex(R"(# replay: tavrin --headless --seed (\d+) --size (\d+)x(\d+) --script 'my run.txt')")))
        << header;
    recorder_.reset();
    runner_.reset();
    form_.reset();
    TAnimator::Default().Reset();
    tUrlOpen::ClearRequested();
    auto form = game::CreateMainForm({.seed = uint32_t(std::stoul(m[1]))});
    form->SetClientSize(std::stof(m[2]), std::stof(m[3]));
    std::ostringstream out;
    auto runner = game::MakeScriptRunner(*form, out);
    std::istringstream in(text);
    std::string line, error;
    for (int n = 1; std::getline(in, line); ++n) EXPECT_TRUE(runner->RunLine(line, n, error)) << error;
    std::vector<std::string> printed;
    std::istringstream lines(out.str());
    while (std::getline(lines, line)) printed.push_back(line);
    return printed;
  }

  std::ostringstream recording_;
  std::unique_ptr<game::ScriptRecorder> recorder_;
};

// A whole session: menu, Play, keys (one the script language has no short name for), a joystick drag,
// a shot, a resize, the pointer leaving; the replay ends in the recorded state, field for field.
TEST_F(RecorderTest, ReplayEndsInTheRecordedState) {
  Fire(7);
  const TPointF play = Centre("btnPlay");
  form_->MouseMove({}, play.X, play.Y);
  form_->MouseDown(TMouseButton::Left, {.Left = true}, play.X, play.Y);
  Fire(2);
  form_->MouseUp(TMouseButton::Left, {}, play.X, play.Y);
  Fire(30);
  form_->KeyDown(16, 0, {.Shift = true});
  form_->KeyDown(90, U'Z', {.Shift = true});
  Fire(40);
  form_->KeyUp(16, 0);
  form_->KeyUp(90, U'z');
  ASSERT_TRUE(Played("keydown space"));
  Fire(3);
  form_->KeyUp(32, U' ');
  const TPointF stick = Centre("NVXJoystick1");
  form_->MouseDown(TMouseButton::Left, {.Left = true}, stick.X, stick.Y);
  for (int i = 1; i <= 5; ++i) {
    Fire(1);
    form_->MouseMove({.Left = true}, stick.X + 7.5f * float(i), stick.Y - 0.25f);
  }
  form_->MouseUp(TMouseButton::Left, {}, stick.X + 40, stick.Y);
  form_->SetClientSize(1280, 720);
  form_->MouseLeaveWindow();
  Fire(250);
  recorder_->Finish();
  const std::string recorded = runner_->DumpText();
  // The inputs had their effects: the ship moved forward, turned right and fired.
  const auto state = nlohmann::json::parse(recorded);
  EXPECT_EQ(state["screen"], "space");
  EXPECT_NE(state["state"]["vitesse"].get<double>(), 0);
  EXPECT_GT(state["rig"]["heading"].get<double>(), 0);
  EXPECT_EQ(state["hud"]["layHUD"][0], 1280);

  const std::string text = recording_.str();
  for (const char* expected : {"\ntick 7\nmove fMain 960 ", "\nkeydown vk:16\nkeydown Z\ntick 40\nkeyup vk:16\nkeyup z\n",
                               "\nkeydown space\ntick 3\nkeyup space\n", " left\nresize 1280 720\nleave\ntick 250\ndump\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;

  const std::vector<std::string> printed = Replay();
  ASSERT_EQ(printed.size(), 1u);
  const auto replayed = nlohmann::json::parse(printed.back());
  const auto original = nlohmann::json::parse(recorded);
  for (auto& [key, value] : original.items()) EXPECT_EQ(replayed[key], value) << key;
  EXPECT_EQ(printed.back(), recorded);
}

// A script played into the window is recorded line for line, not as the inputs it makes; a refused
// line is left out; the firings between lines are counted once.
TEST_F(RecorderTest, ScriptLinesAreRecordedAsTheyStand) {
  ASSERT_TRUE(Played("click btnPlay   # start"));
  ASSERT_TRUE(Played("tick 5"));
  EXPECT_FALSE(Played("tick nope"));
  Fire(2);
  ASSERT_TRUE(Played("set shield 7"));
  recorder_->Finish();
  form_->KeyDown(90, U'z');  // after the end: not recorded
  const std::string text = recording_.str();
  EXPECT_EQ(text.substr(text.find('\n') + 1), "click btnPlay   # start\ntick 5\ntick 2\nset shield 7\ndump\n");
  const std::vector<std::string> printed = Replay();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(printed[0])["state"]["shield"], 7);
  EXPECT_EQ(nlohmann::json::parse(printed[0])["tick"], 7);
}

// Pauses are lines of their own whatever made them (the P key, the window losing its focus, the
// pad's Start), and so are the pad's inputs; the paused stretches count no firings, and the replay
// pauses and resumes at the same firings and ends in the same state.
TEST_F(RecorderTest, PausesAndThePadAreRecordedAndReplayed) {
  ASSERT_TRUE(Played("click btnPlay"));
  Fire(20);
  form_->PadConnection(true);
  form_->PadAxis(TPadAxis::TriggerRight, 0.75f);
  form_->PadAxis(TPadAxis::LeftX, 0.5f);
  Fire(30);
  form_->KeyDown(80, U'p');
  Fire(40);  // paused: not counted
  form_->KeyUp(80, U'p');
  form_->PadAxis(TPadAxis::TriggerRight, 0);  // let go of while paused: released at the resume
  form_->PadButton(TPadButton::Start, true);
  form_->PadButton(TPadButton::Start, false);
  Fire(25);
  form_->FocusChanged(false);
  Fire(10);
  const TPointF anywhere = Centre("NVXJoystick1");
  form_->MouseDown(TMouseButton::Left, {.Left = true}, anywhere.X, anywhere.Y);
  form_->MouseUp(TMouseButton::Left, {}, anywhere.X, anywhere.Y);  // a click on the panel resumes
  Fire(15);
  recorder_->Finish();
  const std::string recorded = runner_->DumpText();
  EXPECT_EQ(nlohmann::json::parse(recorded)["tick"], 20 + 30 + 25 + 15);
  EXPECT_EQ(nlohmann::json::parse(recorded)["paused"], false);

  const std::string text = recording_.str();
  for (const char* expected : {"\npad connect\npad axis righttrigger 0.75\npad axis leftx 0.5\ntick 30\nkeydown p\npause\n"
                               "keyup p\npad axis righttrigger 0\npad button start down\nresume\npad button start up\n"
                               "tick 25\npause\n",
                               "\nresume\ntick 15\ndump\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;

  const std::vector<std::string> printed = Replay();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed.back(), recorded);
}

TEST(ShellQuoted, QuotesOnlyWhatTheShellWouldSplitOrExpand) {
  EXPECT_EQ(game::ShellQuoted("rec.txt"), "rec.txt");
  EXPECT_EQ(game::ShellQuoted("/tmp/a-b_c.txt"), "/tmp/a-b_c.txt");
  EXPECT_EQ(game::ShellQuoted("my run.txt"), "'my run.txt'");
  EXPECT_EQ(game::ShellQuoted("it's $HOME"), "'it'\\''s $HOME'");
  EXPECT_EQ(game::ShellQuoted(""), "''");
}

}  // namespace
