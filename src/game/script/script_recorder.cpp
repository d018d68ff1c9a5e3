#include "game/script/script_recorder.h"

#include "framework/animation.h"
#include "game/entry.h"
#include "game/script/script_syntax.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_json.h"
#include "game/uMain.h"

namespace game {
namespace {

using script::Button;

Button ButtonOf(TMouseButton b) {
  switch (b) {
    case TMouseButton::Right: return Button::Right;
    case TMouseButton::Middle: return Button::Middle;
    case TMouseButton::Left: break;
  }
  return Button::Left;
}

}  // namespace

std::string ShellQuoted(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./+,:@%=") ==
                                          std::string::npos;
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

ScriptRecorder::ScriptRecorder(TForm& form, std::ostream& out, uint32_t seed, const std::string& fileName)
    : form_(form), out_(out), lastFiring_(TAnimator::Default().Firings()) {
  const auto whole = [](float v) { return script::ShortestText(v); };
  out_ << "# replay: tavrin --headless --seed " << seed << " --size " << whole(form.Width()) << 'x'
       << whole(form.Height()) << " --script " << ShellQuoted(fileName) << '\n';
  WriteSettings();
  out_.flush();
  form_.SetInputObserver(this);
  // Pauses and resumes are lines of their own, whatever caused them (a key, the pad, the window
  // losing its focus): the replay pauses at the same firing.
  if (auto* game = dynamic_cast<TfMain*>(&form_)) game->OnPauseChanged = [this](bool paused) { PauseChanged(paused); };
}

ScriptRecorder::~ScriptRecorder() {
  form_.SetInputObserver(nullptr);
  if (auto* game = dynamic_cast<TfMain*>(&form_)) game->OnPauseChanged = nullptr;
}

void ScriptRecorder::PauseChanged(bool paused) {
  if (Recording()) Write(paused ? "pause" : "resume");
}

void ScriptRecorder::WriteSettings() {
  // The player's settings that differ from the defaults: the replay runs on the defaults, and the
  // joystick's sensitivity or a key's binding changes what the same inputs do.
  const PlayerSettings* settings = SettingsOf(form_);
  if (!settings) return;
  const nlohmann::ordered_json mine = SettingsToJson(settings->Get()), defaults = SettingsToJson(Settings{});
  for (auto it = defaults.begin(); it != defaults.end(); ++it) {
    if (it.key() == "keys") {
      for (auto k = it->begin(); k != it->end(); ++k)
        if (mine["keys"][k.key()] != *k) out_ << "setting keys." << k.key() << ' ' << mine["keys"][k.key()].dump() << '\n';
    } else if (mine[it.key()] != *it) {
      out_ << "setting " << it.key() << ' ' << mine[it.key()].dump() << '\n';
    }
  }
}

void ScriptRecorder::FlushTicks() {
  const uint64_t now = TAnimator::Default().Firings();
  if (now > lastFiring_) out_ << "tick " << (now - lastFiring_) << '\n';
  lastFiring_ = now;
}

void ScriptRecorder::Write(const std::string& line) {
  FlushTicks();
  out_ << line << '\n';
  // Each input reaches the file at once: a recording is still whole when the game is killed.
  out_.flush();
}

std::string ScriptRecorder::Point(float x, float y) const {
  return form_.Name + ' ' + script::ShortestText(x) + ' ' + script::ShortestText(y);
}

void ScriptRecorder::BeginScriptLine() {
  if (finished_) return;
  FlushTicks();
  ++scriptDepth_;
}

void ScriptRecorder::EndScriptLine(const std::string& line, bool ran) {
  if (finished_ || scriptDepth_ == 0) return;
  --scriptDepth_;
  if (ran) {
    out_ << line << '\n';
    out_.flush();
  }
  // The line's own `tick` commands are in the line itself.
  lastFiring_ = TAnimator::Default().Firings();
}

void ScriptRecorder::Finish() {
  if (finished_) return;
  Write("dump");
  finished_ = true;
  form_.SetInputObserver(nullptr);
}

void ScriptRecorder::KeyDown(uint16_t key, char32_t keyChar) {
  if (Recording()) Write("keydown " + script::KeyName({key, keyChar}));
}

void ScriptRecorder::KeyUp(uint16_t key, char32_t keyChar) {
  if (Recording()) Write("keyup " + script::KeyName({key, keyChar}));
}

void ScriptRecorder::MouseDown(TMouseButton button, TShiftState, float x, float y) {
  if (Recording()) Write("press " + Point(x, y) + ' ' + script::ButtonName(ButtonOf(button)));
}

void ScriptRecorder::MouseMove(TShiftState shift, float x, float y) {
  if (!Recording()) return;
  std::string line = "move " + Point(x, y);
  // The driver's move carries one held button: the left one wins, as the controls look at it first.
  if (shift.Left) line += " left";
  else if (shift.Right) line += " right";
  else if (shift.Middle) line += " middle";
  Write(line);
}

void ScriptRecorder::MouseUp(TMouseButton button, TShiftState, float x, float y) {
  if (Recording()) Write("release " + Point(x, y) + ' ' + script::ButtonName(ButtonOf(button)));
}

void ScriptRecorder::MouseLeaveWindow() {
  if (Recording()) Write("leave");
}

void ScriptRecorder::PadAxis(TPadAxis axis, float value) {
  if (Recording()) Write(std::string("pad axis ") + script::PadAxisName(axis) + ' ' + script::ShortestText(value));
}

void ScriptRecorder::PadButton(TPadButton button, bool down) {
  if (Recording()) Write(std::string("pad button ") + script::PadButtonName(button) + (down ? " down" : " up"));
}

void ScriptRecorder::PadConnection(bool connected) {
  if (Recording()) Write(connected ? "pad connect" : "pad disconnect");
}

void ScriptRecorder::ClientResized(float w, float h) {
  if (Recording()) Write("resize " + script::ShortestText(w) + ' ' + script::ShortestText(h));
}

}  // namespace game
