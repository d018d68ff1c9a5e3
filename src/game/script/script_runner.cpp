// The script driver: one command a line against the main form, checked in full before it runs so
// that a bad line has no effect.
#include <functional>
#include <ostream>
#include <stdexcept>
#include "framework/animation.h"
#include "game/entry.h"
#include "game/script/script_syntax.h"
#include "game/script/state_dump.h"
#include "game/settings/settings_json.h"
#include "game/uMain.h"
#include "kit/NVXPlayerPosition.h"

namespace game {
namespace {

using script::Button;
using Words = std::vector<std::string>;
using Action = std::function<void()>;

// A bad line: the message that follows "script:LINE: ".
struct BadLine {
  std::string message;
};

// Parse turns a line into a closure once its words have been checked, and RunLine calls that
// closure straight away. The parsing methods read the form but leave it as it is; the change sits
// in the returned action. A new command has to keep this split: throw BadLine in the method, write
// to the form in the lambda.
class Runner : public ScriptRunner {
 public:
  // The animator may already have fired before the runner exists, so its count is kept here and
  // subtracted in DumpText; the dump's tick therefore starts at 0 for this runner.
  Runner(TfMain& form, std::ostream& out)
      : form_(form), out_(out), firstFiring_(TAnimator::Default().Firings()) {}

  std::string DumpText() const override {
    // With no indent given, dump() puts the whole state on one line without a line break at its
    // end; the dump command adds that itself.
    return script::DumpState(form_, TAnimator::Default().Firings() - firstFiring_).dump();
  }

  // Returns false only for a bad line, with the reason in error; otherwise error keeps whatever it
  // held. A blank line, or one that is all comment, counts as run.
  bool RunLine(const std::string& line, int lineNo, std::string& error) override {
    const Words words = script::SplitWords(line);
    if (words.empty()) return true;
    Action action;
    try {
      action = Parse(words);
    } catch (const BadLine& bad) {
      std::string message = bad.message;
      // A '#' cut the line short: say so when that is what left an argument missing.
      if (line.find('#') != std::string::npos && message.find(": expected ") != std::string::npos) {
        // For example, "keydown #" leaves the single word keydown, Arity reports a missing
        // argument and this hint is added. Code 51 is the 3 key and 35 is the character '#', which
        // is the spelling ParseKey takes.
        const bool key = words[0] == "keydown" || words[0] == "keyup";
        message += key ? " ('#' starts a comment: the key that types it is spelt vk:51:35)" : " ('#' starts a comment)";
      }
      // The message quotes words of the script as they were typed, so the finished text goes
      // through Printable before the caller gets it.
      error = "script:" + std::to_string(lineNo) + ": " + script::Printable(message);
      return false;
    }
    // This call stands outside the try block, so an exception thrown while the form acts passes on
    // to the caller instead of being reported as a bad line.
    action();
    return true;
  }

 private:
  // Needs at least one word, which RunLine ensures by returning early on a blank line. The lambdas
  // hold their checked values by copy, because the locals of the method that made them are gone by
  // the time RunLine calls them.
  Action Parse(const Words& w) {
    const std::string& cmd = w[0];
    if (cmd == "tick") return Tick(w);
    if (cmd == "keydown" || cmd == "keyup") return Key(w);
    if (cmd == "click") return Click(w);
    if (cmd == "press" || cmd == "move" || cmd == "release") return Mouse(w);
    if (cmd == "set") return Set(w);
    if (cmd == "place") return Place(w);
    if (cmd == "turn") return Turn(w);
    if (cmd == "patrols") return Patrols(w);
    if (cmd == "leave") {
      Arity(w, 0, 0);
      return [this] { form_.MouseLeaveWindow(); };
    }
    if (cmd == "resize") return Resize(w);
    if (cmd == "pause" || cmd == "resume") {
      Arity(w, 0, 0);
      // As a recording holds them: a pause already made (by the P key that came before) is no change.
      if (cmd == "pause") return [this] { form_.Pause(); };
      return [this] { form_.Resume(); };
    }
    if (cmd == "pad") return Pad(w);
    if (cmd == "setting") return Setting(w);
    if (cmd == "dump") {
      Arity(w, 0, 0);
      return [this] { out_ << DumpText() << '\n'; };
    }
    throw BadLine{"unknown command '" + cmd + "'"};
  }

  // Checks the number of arguments after the command word.
  static void Arity(const Words& w, size_t least, size_t most) {
    // The command word is not counted. With an empty w this subtraction would wrap round to a huge
    // number.
    const size_t n = w.size() - 1;
    if (n >= least && n <= most) return;
    // "press form 3" has 2 arguments where 3 to 4 are allowed, giving "press: expected 3 to 4
    // arguments, got 2". RunLine looks for the text ": expected " to decide on its '#' hint, so
    // the two wordings must change together.
    std::string expected = least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
    throw BadLine{w[0] + ": expected " + expected + " argument" + (most == 1 ? "" : "s") + ", got " + std::to_string(n)};
  }

  // Reads w[i] without a bounds check, so the caller runs Arity first. FloatProblem supplies the
  // end of the sentence, as in "press: X 'abc' is not a number".
  static float Float(const Words& w, size_t i, const char* what) {
    if (auto v = script::ParseFloat(w[i])) return *v;
    throw BadLine{w[0] + ": " + what + " '" + w[i] + "' " + script::FloatProblem(w[i])};
  }

  // A control by name; the form's own name gives the client area's coordinates.
  TControl* ControlNamed(const Words& w, const std::string& name) {
    if (name == form_.Name) return &form_;
    // The cast gives null both for an unknown name and for an object that is not a TControl, so
    // both end in the same message.
    if (auto* c = dynamic_cast<TControl*>(form_.FindObject(name))) return c;
    throw BadLine{w[0] + ": no control named '" + name + "'"};
  }

  Action Tick(const Words& w) {
    Arity(w, 0, 1);
    // A bare "tick" fires once; "tick 0" is accepted and fires nothing.
    int32_t n = 1;
    if (w.size() == 2) {
      auto v = script::ParseInt(w[1]);
      if (!v || *v < 0) throw BadLine{"tick: count '" + w[1] + "' is not a whole number of 0 or more"};
      n = *v;
    }
    return [n] {
      for (int32_t i = 0; i < n; ++i) TAnimator::Default().Fire();
    };
  }

  Action Key(const Words& w) {
    Arity(w, 1, 1);
    auto key = script::ParseKey(w[1]);
    if (!key) throw BadLine{w[0] + ": unknown key '" + w[1] + "'"};
    const bool down = w[0] == "keydown";
    return [this, k = *key, down] {
      if (down) form_.KeyDown(k.key, k.keyChar);
      else form_.KeyUp(k.key, k.keyChar);
    };
  }

  Action Click(const Words& w) {
    Arity(w, 1, 1);
    TControl* c = ControlNamed(w, w[1]);
    // The centre is worked out once, before the three events, so they share one point even if a
    // handler moves the control in between.
    return [this, c] {
      // The pointer comes over the control, then a left press and release at its centre.
      const TPointF p = c->LocalToAbsolute(c->LocalRect().Center());
      form_.MouseMove({}, p.X, p.Y);
      form_.MouseDown(TMouseButton::Left, TShiftState{.Left = true}, p.X, p.Y);
      form_.MouseUp(TMouseButton::Left, TShiftState{}, p.X, p.Y);
    };
  }

  Action Mouse(const Words& w) {
    Arity(w, 3, 4);
    TControl* c = ControlNamed(w, w[1]);
    const float x = Float(w, 2, "X"), y = Float(w, 3, "Y");
    // Kept optional because a move needs to know whether a button was named: with one it is a
    // drag, without one a plain hover. A press or release without a button falls back to left in
    // the action.
    std::optional<Button> button;
    if (w.size() == 5) {
      button = script::ParseButton(w[4]);
      if (!button) throw BadLine{w[0] + ": button '" + w[4] + "' is not left, right or middle"};
    }
    const std::string& kind = w[0];
    // Although kind is a reference here, capturing it by copy gives the lambda a string of its
    // own.
    return [this, c, x, y, button, kind] {
      // X and Y are relative to the control named, and become form coordinates only when the
      // action runs. They are not checked against the control's size, so a point outside it is
      // accepted.
      const TPointF p = c->LocalToAbsolute({x, y});
      const Button which = button.value_or(Button::Left);
      const TMouseButton b = which == Button::Right    ? TMouseButton::Right
                             : which == Button::Middle ? TMouseButton::Middle
                                                       : TMouseButton::Left;
      const TShiftState held{.Left = which == Button::Left, .Right = which == Button::Right,
                             .Middle = which == Button::Middle};
      if (kind == "press") {
        form_.MouseDown(b, held, p.X, p.Y);
      } else if (kind == "move") {
        form_.MouseMove(button ? held : TShiftState{}, p.X, p.Y);
      } else {
        form_.MouseUp(b, TShiftState{}, p.X, p.Y);  // the button is up once released
      }
    };
  }

  // Each field takes values in a range wide enough for any game and far from the ends of its type,
  // so that the game's own sums never come near them.
  static constexpr int32_t kCounterLimit = 1000000;
  static constexpr float kSpeedLimit = 1000.f;

  // Only the fields listed at the end can be set, and the type of the field picks the parser. Each
  // helper throws on bad text before it returns an action.
  Action Set(const Words& w) {
    Arity(w, 2, 2);
    const std::string& field = w[1];
    const std::string& text = w[2];
    // The returned lambda refers to the form's own member through target, while v is copied since
    // it is local to this helper. Both limits are allowed values: 1000000 passes and 1000001 is
    // refused.
    auto integer = [&](int32_t& target) -> Action {
      auto v = script::ParseInt(text);
      if (!v) throw BadLine{"set: " + field + " takes a whole number, not '" + text + "'"};
      if (*v < -kCounterLimit || *v > kCounterLimit)
        throw BadLine{"set: " + field + " must be from " + std::to_string(-kCounterLimit) + " to " +
                      std::to_string(kCounterLimit) + ", not " + text};
      return [&target, v = *v] { target = v; };
    };
    auto real = [&](float& target) -> Action {
      auto v = script::ParseFloat(text);
      // Three refusals are told apart: "1e50" is out of range for a float, "fast" is not a number
      // at all, and "2000" reads well but lies beyond kSpeedLimit.
      if (!v && script::FloatProblem(text) != "is not a number")
        throw BadLine{"set: " + field + " '" + text + "' " + script::FloatProblem(text)};
      if (!v) throw BadLine{"set: " + field + " takes a number, not '" + text + "'"};
      if (*v < -kSpeedLimit || *v > kSpeedLimit)
        throw BadLine{"set: " + field + " must be from " + script::ShortestText(-kSpeedLimit) + " to " +
                      script::ShortestText(kSpeedLimit) + ", not " + text};
      return [&target, v = *v] { target = v; };
    };
    auto flag = [&](bool& target) -> Action {
      auto v = script::ParseBool(text);
      if (!v) throw BadLine{"set: " + field + " takes true or false, not '" + text + "'"};
      return [&target, v = *v] { target = v; };
    };
    if (field == "shield") return integer(form_.shield);
    if (field == "porteeTir") return integer(form_.porteeTir);
    if (field == "puissanceTir") return integer(form_.puissanceTir);
    if (field == "nbBalles") return integer(form_.nbBalles);
    if (field == "nbEnnemisRestants") return integer(form_.nbEnnemisRestants);
    if (field == "vitesse") return real(form_.vitesse);
    if (field == "vitesseTouche") return real(form_.vitesseTouche);
    if (field == "tirPossible") return flag(form_.tirPossible);
    if (field == "tirEnnemiEnCours") return flag(form_.tirEnnemiEnCours);
    throw BadLine{"set: unknown field '" + field + "'"};
  }

  // setting NAME VALUE: a key of settings.json (keys.fire for a binding) takes a value written as
  // the file would hold it (a bare word is a string); one the file would have to clamp is refused.
  Action Setting(const Words& w) {
    Arity(w, 2, 2);
    using Json = nlohmann::ordered_json;
    // The last argument turns off exceptions, so text that is not JSON comes back as discarded and
    // is then taken as a plain string. Thus 5 is a number and true a boolean, while "5" in quotes
    // stays a string. The value is a single word, so it cannot contain a blank.
    Json value = Json::parse(w[2], nullptr, false);
    if (value.is_discarded()) value = w[2];
    // Starting from the present settings leaves the other keys at their values when the whole set
    // is written back.
    Json file = SettingsToJson(form_.playerSettings.Get());
    const std::string& name = w[1];
    Json* slot = nullptr;
    // For keys.fire, substr(5) drops "keys." and leaves "fire". The contains test comes first
    // because operator[] would add a missing key instead of reporting it. The bare name "keys" is
    // refused, so the table of bindings cannot be replaced as a whole.
    if (name.rfind("keys.", 0) == 0) {
      if (file["keys"].contains(name.substr(5))) slot = &file["keys"][name.substr(5)];
    } else if (file.contains(name) && name != "keys") {
      slot = &file[name];
    }
    if (!slot) throw BadLine{"setting: unknown setting '" + name + "'"};
    *slot = value;
    std::string notes;
    // The settings reader serves as the check: if it has anything to note about the edited
    // document, the value is refused and the form keeps its settings.
    Settings settings = SettingsFromJson(file, &notes);
    if (!notes.empty()) throw BadLine{"setting: " + name + " cannot take '" + w[2] + "'"};
    return [this, settings = std::move(settings)] { form_.playerSettings.Set(settings); };
  }

  // resize W H: the client area takes a new size, as when the window is resized.
  Action Resize(const Words& w) {
    Arity(w, 2, 2);
    const float width = Float(w, 1, "width"), height = Float(w, 2, "height");
    // Fractions are accepted. NaN need not be tested for, since ParseFloat takes finite values
    // only.
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
      throw BadLine{"resize: the size must be from 1 to 16384 on each side"};
    return [this, width, height] { form_.SetClientSize(width, height); };
  }

  // pad connect | disconnect | axis NAME VALUE | button NAME down|up: a gamepad, as the platform
  // reports it.
  Action Pad(const Words& w) {
    // The number of arguments depends on the second word, so its presence is tested by hand before
    // w[1] is read; Arity follows in each branch and counts that word too.
    if (w.size() < 2) throw BadLine{"pad: expected connect, disconnect, axis or button"};
    const std::string& what = w[1];
    if (what == "connect" || what == "disconnect") {
      Arity(w, 1, 1);
      const bool connect = what == "connect";
      // Only disconnecting depends on the present state; connect is accepted whatever the number
      // of pads already there.
      if (!connect && form_.pad.Connected() == 0) throw BadLine{"pad disconnect: no pad is connected"};
      return [this, connect] { form_.PadConnection(connect); };
    }
    if (what == "axis") {
      Arity(w, 3, 3);
      const auto axis = script::ParsePadAxis(w[2]);
      if (!axis)
        throw BadLine{"pad axis: unknown axis '" + w[2] + "' (leftx, lefty, rightx, righty, lefttrigger, righttrigger)"};
      const float value = Float(w, 3, "value");
      // A trigger rests at 0 and has no negative side, so -0.5 is refused for lefttrigger but
      // accepted for leftx.
      const bool trigger = *axis == TPadAxis::TriggerLeft || *axis == TPadAxis::TriggerRight;
      if (value > 1 || value < (trigger ? 0.f : -1.f))
        throw BadLine{std::string("pad axis: ") + (trigger ? "a trigger goes from 0 to 1" : "a stick goes from -1 to 1") +
                      ", not '" + w[3] + "'"};
      return [this, a = *axis, value] { form_.PadAxis(a, value); };
    }
    if (what == "button") {
      Arity(w, 3, 3);
      const auto button = script::ParsePadButton(w[2]);
      if (!button) throw BadLine{"pad button: unknown button '" + w[2] + "'"};
      if (w[3] != "down" && w[3] != "up") throw BadLine{"pad button: '" + w[3] + "' is neither down nor up"};
      return [this, b = *button, down = w[3] == "down"] { form_.PadButton(b, down); };
    }
    throw BadLine{"pad: '" + what + "' is not connect, disconnect, axis or button"};
  }

  // A named 3D node, or saucer:I / box:I, the I-th child of the saucers' or the boxes' container.
  TControl3D* NodeNamed(const Words& w, const std::string& name) {
    for (auto [prefix, container] : {std::pair<std::string, TFmxObject*>{"saucer:", form_.dmyEnnemis},
                                     std::pair<std::string, TFmxObject*>{"box:", form_.dmyBonus}}) {
      if (name.rfind(prefix, 0) != 0) continue;
      // For "saucer:2" the prefix is cut off and 2 picks the third child. The index counts
      // children of any kind, so one that is not a 3D node still takes up a number and gets a
      // message of its own.
      auto index = script::ParseInt(std::string_view(name).substr(prefix.size()));
      if (!index || *index < 0 || *index >= container->ChildrenCount())
        throw BadLine{w[0] + ": no " + name + " (the container holds " + std::to_string(container->ChildrenCount()) +
                      ")"};
      if (auto* n = dynamic_cast<TControl3D*>(container->Children()[size_t(*index)])) return n;
      throw BadLine{w[0] + ": " + name + " is not a 3D node"};
    }
    // A name without either prefix is looked up in the whole form.
    if (auto* n = dynamic_cast<TControl3D*>(form_.FindObject(name))) return n;
    throw BadLine{w[0] + ": no 3D node named '" + name + "'"};
  }

  Action Place(const Words& w) {
    Arity(w, 4, 4);
    TControl3D* node = NodeNamed(w, w[1]);
    // Braces evaluate their items from left to right, so when several coordinates are bad the
    // message names the first.
    const TPoint3D p{Float(w, 2, "X"), Float(w, 3, "Y"), Float(w, 4, "Z")};
    return [node, p] { node->Position = p; };
  }

  Action Turn(const Words& w) {
    Arity(w, 2, 2);
    const float heading = Float(w, 1, "heading"), pitch = Float(w, 2, "pitch");
    // Heading goes on the rig itself and pitch on the dummy inside it, the same two angles
    // DumpState reports under those names. Finite values are taken as they are, without wrapping.
    return [this, heading, pitch] {
      form_.NVXPlayerPosition->RotationAngle.Y = heading;
      form_.NVXPlayerPosition->getDummyOrientation()->RotationAngle.X = pitch;
    };
  }

  // patrols off|on: stops every saucer's patrol where it stands, or sets the stopped patrols of the
  // saucers still shown going again from where they stand towards their stop value.
  Action Patrols(const Words& w) {
    Arity(w, 1, 1);
    if (w[1] != "off" && w[1] != "on") throw BadLine{"patrols: '" + w[1] + "' is neither off nor on"};
    const bool on = w[1] == "on";
    return [this, on] {
      // The patrols are the float animations directly under each child of the container; ones
      // nested deeper are not reached. "off" stops them whether or not the saucer is shown, while
      // "on" passes over hidden saucers and patrols already running.
      for (TFmxObject* o : form_.dmyEnnemis->Children()) {
        auto* saucer = dynamic_cast<TControl3D*>(o);
        for (TFmxObject* c : o->Children()) {
          auto* patrol = dynamic_cast<TFloatAnimation*>(c);
          if (!patrol) continue;
          if (!on) {
            patrol->StopAtCurrent();
          } else if (!patrol->Running() && saucer && saucer->Visible) {
            // The start value has to be replaced before Start, or the saucer would begin again
            // from the old one. A patrol from 0 to 10 stopped at 4 goes on from 4 to 10.
            if (TPropertyRef p = saucer->GetProperty(patrol->PropertyName); p.kind == TPropertyRef::Kind::Float)
              patrol->StartValue = p.getFloat();
            patrol->Start();
          }
        }
      }
    };
  }

  // Held by reference, like the output stream, so both must outlive the runner.
  TfMain& form_;
  std::ostream& out_;
  uint64_t firstFiring_;
};

}  // namespace

// A form of another class is a mistake of the calling program and not of a script line, hence a
// standard exception and not BadLine.
std::unique_ptr<ScriptRunner> MakeScriptRunner(TForm& form, std::ostream& out) {
  auto* main = dynamic_cast<TfMain*>(&form);
  if (!main) throw std::invalid_argument("the script driver runs on the game's main form");
  return std::make_unique<Runner>(*main, out);
}

}  // namespace game
