/*
 * Builds the settings panel and keeps it in step with PlayerSettings. A click on a row goes
 * through Change, which edits a copy and hands it to PlayerSettings::Set; the listener added at
 * the end of the constructor then runs Refresh, so the captions follow the settings in force.
 * Binding a key takes two events: a click on its button sets capturing_, and the next usable key
 * given to TakeKey is bound. KeyAction::Count in capturing_ means no key is awaited. Changes apply
 * at once, but this screen asks for a save only in Close.
 */
#include "game/settings/settings_screen.h"

#include <cmath>
#include "framework/utf8.h"
#include "game/form_looks.h"
#include "game/form_pictures.h"
#include "game/script/script_syntax.h"

namespace game {
namespace {

constexpr float kRowHeight = 34, kRowGap = 4, kValueWidth = 84, kStepWidth = 40, kToggleWidth = 140;

// A blue button small enough for a row: the menu's button with a smaller caption.
TRectangle* RowButton(TFmxObject* owner, TControl* parent, const std::string& name, const std::string& caption,
                      float width) {
  TRectangle* b = MakeBlueButton(owner, parent, name, caption, 0xFF969696);
  // The button's caption is a separate label, found by the button's name plus "Text"; Refresh
  // finds it the same way.
  if (auto* text = owner->Find<TLabel>(name + "Text")) text->TextSettings.Size = 16;
  b->SetWidth(width);
  b->SetAlign(TAlignLayout::Right);
  b->Margins.Left = 4;
  return b;
}

// Margins given after a control took its alignment count from the next layout pass: one pass over
// the whole panel, parents first, once it is built.
void RealignTree(TControl* control) {
  control->Realign();
  for (TFmxObject* child : control->Children())
    if (auto* c = dynamic_cast<TControl*>(child)) RealignTree(c);
}

std::string Percent(int v) { return std::to_string(v) + " %"; }
std::string OnOff(bool v) { return v ? "On" : "Off"; }

}  // namespace

// Turns a stored key name into what the button shows. The words are looked up first; then "z"
// gives "Z", and a character above 127 is shown as it is, in UTF-8. A key that types nothing
// visible gives "Key" and its code, and a name that does not parse is returned unchanged.
std::string KeyCaption(const std::string& keyName) {
  static const std::pair<const char*, const char*> kWords[] = {
      {"space", "Space"}, {"escape", "Esc"}, {"left", "Left"}, {"up", "Up"}, {"right", "Right"}, {"down", "Down"}};
  for (const auto& [word, caption] : kWords)
    if (keyName == word) return caption;
  const std::optional<script::KeyEvent> key = script::ParseKey(keyName);
  if (!key) return keyName;
  const char32_t c = key->keyChar;
  if (c > U' ' && c < 127) return std::string(1, char(std::toupper(int(c))));
  if (c > 127 && c <= 0x10FFFF) return EncodeUtf8(c);
  return "Key " + std::to_string(key->key);
}

SettingsScreen::SettingsScreen(TFmxObject* owner, TControl* parent, PlayerSettings& settings)
    : owner_(owner), settings_(settings) {
  using M = TFmxObject;
  panel_ = M::Make<TLayout>(owner, parent, "laySettings");
  panel_->HitTest = false;
  panel_->SetSize(860, 560);
  panel_->SetAlign(TAlignLayout::Center);
  panel_->SetVisible(false);

  // The "How to play" panel's look.
  auto* back = M::Make<TRectangle>(owner, panel_, "recSettings");
  back->SetAlign(TAlignLayout::Client);
  back->CornerType = TCornerType::InnerRound;
  back->XRadius = 60;
  back->YRadius = 40;
  back->Fill.Kind = TBrushKind::Gradient;
  back->Fill.Gradient = BlueButtonGradient();
  back->Stroke.Kind = TBrushKind::Solid;
  back->Stroke.Color = TAlphaColors::White;
  back->Stroke.Thickness = 4;
  back->Stroke.Join = TStrokeJoin::Bevel;

  TLabel* title = MakeLabel(owner, back, "lblSettingsTitle", "Settings", TAlphaColors::White, 22, kWeightBlack, true);
  title->TextSettings.HorzAlign = TTextAlign::Center;
  title->SetHeight(30);
  title->SetAlign(TAlignLayout::Top);
  title->Margins.Top = 10;

  auto* line = M::Make<TLine>(owner, back, "lineSettings");
  line->LineType = TLine::TLineType::Top;
  line->SetHeight(10);
  line->SetAlign(TAlignLayout::Top);
  line->Margins = {20, 5, 20, 0};
  line->Stroke.Color = TAlphaColors::White;
  line->Stroke.Thickness = 4;
  line->Stroke.Dash = TStrokeDash::Dot;
  line->Stroke.Cap = TStrokeCap::Round;

  auto* bottom = M::Make<TLayout>(owner, back, "laySettingsBottom");
  bottom->HitTest = false;
  bottom->SetHeight(64);
  bottom->SetAlign(TAlignLayout::Bottom);
  bottom->Margins = {40, 0, 40, 8};

  TRectangle* reset = MakeBlueButton(owner, bottom, "btnSettingsReset", "Reset to defaults", 0xFF969696);
  reset->SetSize(260, 50);
  reset->SetAlign(TAlignLayout::Left);
  reset->Margins = {0, 7, 0, 7};
  reset_ = reset;
  reset->OnClick = [this](TFmxObject*) {
    // Cleared before Change, whose Refresh would otherwise still draw "Press a key" on the awaited
    // button.
    capturing_ = KeyAction::Count;
    Change([](Settings& s) { s.ResetToDefaults(); });
  };

  auto* close = M::Make<TImage>(owner, bottom, "btnSettingsClose");
  close->SetSize(61, 64);
  close->SetAlign(TAlignLayout::Right);
  close->Bitmap = Picture("btnOkCredits");
  AddHoverGlow(owner, close);
  close_ = close;
  close->OnClick = [this](TFmxObject*) { Close(); };

  status_ = MakeLabel(owner, bottom, "lblSettingsStatus", "", TAlphaColors::White, 14, kWeightBold);
  status_->TextSettings.HorzAlign = TTextAlign::Center;
  status_->TextSettings.VertAlign = TTextAlign::Center;
  // Client alignment gives the message the width left between the reset button on the left and the
  // close button on the right.
  status_->SetAlign(TAlignLayout::Client);

  auto* columns = M::Make<TLayout>(owner, back, "laySettingsColumns");
  columns->HitTest = false;
  columns->SetAlign(TAlignLayout::Client);
  columns->Margins = {30, 10, 30, 0};

  auto* left = M::Make<TLayout>(owner, columns, "laySettingsLeft");
  left->HitTest = false;
  left->SetWidth(470);
  left->SetAlign(TAlignLayout::Left);
  auto* right = M::Make<TLayout>(owner, columns, "laySettingsKeys");
  right->HitTest = false;
  right->SetAlign(TAlignLayout::Client);
  right->Margins.Left = 40;

  auto pct = [](int v) { return Percent(v); };
  AddStepper(left, "EffectsVolume", "Effects volume", 10, Settings::kVolumeMin, Settings::kVolumeMax,
             [](const Settings& s) { return s.effectsVolume; }, [](Settings& s, int v) { s.effectsVolume = v; }, pct);
  AddStepper(left, "MusicVolume", "Music volume", 10, Settings::kVolumeMin, Settings::kVolumeMax,
             [](const Settings& s) { return s.musicVolume; }, [](Settings& s, int v) { s.musicVolume = v; }, pct);
  AddToggle(left, "Mute", "Mute", &Settings::mute);
  AddStepper(
      left, "Sensitivity", "Joystick sensitivity", 10, Settings::kSensitivityMin, Settings::kSensitivityMax,
      [](const Settings& s) { return s.joystickSensitivity; }, [](Settings& s, int v) { s.joystickSensitivity = v; },
      [](int v) { return std::to_string(v); });
  AddToggle(left, "InvertPitch", "Invert pitch", &Settings::invertPitch);
  AddStepper(left, "DeadZone", "Pad dead zone", 5, Settings::kDeadZoneMin, Settings::kDeadZoneMax,
             [](const Settings& s) { return s.padDeadZone; }, [](Settings& s, int v) { s.padDeadZone = v; }, pct);
  AddToggle(left, "Fullscreen", "Fullscreen", &Settings::fullscreen);
  // The stepper works in whole percents while the setting is a fraction: 0.25 to 1 becomes 25 to
  // 100. lround keeps a float that lies just under a whole percent from showing one too low.
  AddStepper(
      left, "RenderScale", "Render scale", 5, int(Settings::kRenderScaleMin * 100), int(Settings::kRenderScaleMax * 100),
      [](const Settings& s) { return int(std::lround(s.renderScale * 100)); },
      [](Settings& s, int v) { s.renderScale = float(v) / 100; }, pct);
  AddToggle(left, "PauseOnFocusLoss", "Pause on focus loss", &Settings::pauseOnFocusLoss);
  AddToggle(left, "ShowFrameRate", "Show frame rate", &Settings::showFrameRate);

  TLabel* keys = MakeLabel(owner, right, "lblSettingsKeys", "Keys", TAlphaColors::White, 18, kWeightBlack, true);
  keys->SetHeight(kRowHeight);
  keys->SetAlign(TAlignLayout::Top);
  keys->Margins.Bottom = kRowGap;
  for (size_t i = 0; i < kKeyActionCount; ++i) AddKey(right, KeyAction(i));

  RealignTree(panel_);
  // Has to be last: AddListener calls the listener at once, and Refresh needs status, rows and key
  // buttons to exist.
  listener_ = settings_.AddListener([this](const Settings& s) { Refresh(s); });
}

// The listener holds `this`, so it must not outlive the screen.
SettingsScreen::~SettingsScreen() { settings_.RemoveListener(listener_); }

TLayout* SettingsScreen::AddRow(TControl* column, const std::string& id, const std::string& caption) {
  auto* row = TFmxObject::Make<TLayout>(owner_, column, "laySetting" + id);
  row->HitTest = false;
  row->SetHeight(kRowHeight);
  row->SetAlign(TAlignLayout::Top);
  row->Margins.Bottom = kRowGap;
  TLabel* label = MakeLabel(owner_, row, "lblSetting" + id, caption, TAlphaColors::White, 16, kWeightBold);
  label->TextSettings.VertAlign = TTextAlign::Center;
  label->SetAlign(TAlignLayout::Client);
  return row;
}

// Adds a row with a minus button, a value and a plus button for a whole number. `get` and `set`
// reach the setting, `show` makes its text, and the closures keep copies of them because they run
// long after this call returns.
void SettingsScreen::AddStepper(TControl* column, const std::string& id, const std::string& caption, int step,
                                int min, int max, std::function<int(const Settings&)> get,
                                std::function<void(Settings&, int)> set, std::function<std::string(int)> show) {
  TLayout* row = AddRow(column, id, caption);
  // Right-aligned children take their places from the right edge in child order.
  TRectangle* up = RowButton(owner_, row, "btn" + id + "Up", "+", kStepWidth);
  TLabel* value = MakeLabel(owner_, row, "lbl" + id + "Value", "", TAlphaColors::White, 16, kWeightBlack);
  value->TextSettings.HorzAlign = TTextAlign::Center;
  value->TextSettings.VertAlign = TTextAlign::Center;
  value->SetWidth(kValueWidth);
  value->SetAlign(TAlignLayout::Right);
  TRectangle* down = RowButton(owner_, row, "btn" + id + "Down", "-", kStepWidth);
  auto stepBy = [this, get, set, step, min, max](int sign) {
    Change([&](Settings& s) {
      // From a value between steps, the first step lands on the step's grid.
      const int v = get(s);
      // With a step of 10, 83 goes up to (8 + 1) * 10 = 90 and down to (92 / 10 - 1) * 10 = 80;
      // from 80, down gives (89 / 10 - 1) * 10 = 70. The division rounds down only because the
      // ranges hold no negative values. The clamp then stops the result at the ends.
      const int next = sign > 0 ? (v / step + 1) * step : ((v + step - 1) / step - 1) * step;
      set(s, std::clamp(next, min, max));
    });
  };
  up->OnClick = [stepBy](TFmxObject*) { stepBy(+1); };
  down->OnClick = [stepBy](TFmxObject*) { stepBy(-1); };
  // The row itself takes the focus, as its two buttons act as one choice; Adjust reaches stepBy
  // through the last member.
  rows_.push_back({value, nullptr, [get, show](const Settings& s) { return show(get(s)); }, row, stepBy});
}

// Adds a row with one button that flips the bool `field` points to, so the same code serves each
// On / Off setting.
void SettingsScreen::AddToggle(TControl* column, const std::string& id, const std::string& caption,
                               bool Settings::*field) {
  TLayout* row = AddRow(column, id, caption);
  TRectangle* button = RowButton(owner_, row, "btn" + id + "Toggle", "", kToggleWidth);
  button->OnClick = [this, field](TFmxObject*) { Change([field](Settings& s) { s.*field = !(s.*field); }); };
  // Either arrow turns an On / Off choice over.
  rows_.push_back({nullptr, button, [field](const Settings& s) { return OnOff(s.*field); }, button,
                   [button](int) { button->Click(); }});
}

void SettingsScreen::AddKey(TControl* column, KeyAction action) {
  const std::string id = "Key" + std::string(KeyActionCaption(action));
  TLayout* row = AddRow(column, id, std::string(KeyActionCaption(action)));
  TRectangle* button = RowButton(owner_, row, "btn" + id, "", kToggleWidth);
  // Kept by action number, the same index Settings::keys uses; Refresh and Focusables rely on
  // this.
  keyButtons_[size_t(action)] = button;
  // A click waits for the key; a second click on the same button gives up waiting.
  button->OnClick = [this, action](TFmxObject*) {
    // Clicking another action's button while one is waiting moves the wait to the new action.
    capturing_ = capturing_ == action ? KeyAction::Count : action;
    heldBack_ = 0;
    SetStatus(capturing_ == action ? "Press the key for " + std::string(KeyActionCaption(action)) : "");
    // Waiting for a key changes no setting, so no listener fires and the captions must be redrawn
    // here.
    Refresh(settings_.Get());
  };
}

// Offers a key press to the capture. True means the press was used up and the caller should not
// act on it, which includes keys that cannot be bound; false means no capture is on or the panel
// is hidden.
bool SettingsScreen::TakeKey(uint16_t key, char32_t keyChar) {
  if (capturing_ == KeyAction::Count || !Shown()) return false;
  if (heldBack_ != 0 && key == heldBack_) return true;  // the repeat of the key that started the capture
  const std::string name = NormalisedKeyName(script::KeyName({key, keyChar}));
  if (name.empty()) return true;  // not a key a binding can hold: keep waiting
  const size_t index = size_t(capturing_);
  // The capture ends before Change, so that the Refresh it sets off shows the new key and not
  // "Press a key".
  capturing_ = KeyAction::Count;
  SetStatus("");
  // With Accelerate on "z" and Brake on "s", pressing S for Accelerate gives Brake "z" and then
  // Accelerate "s". The loop must run before the assignment because it reads the old key. Pressing
  // the key the action already has changes nothing.
  Change([&](Settings& s) {
    // A key already bound elsewhere trades places with this action's old key.
    for (std::string& other : s.keys)
      if (other == name) other = s.keys[index];
    s.keys[index] = name;
  });
  return true;
}

void SettingsScreen::StopCapture() {
  // Leaving early when nothing is awaited also keeps a save error in the status line from being
  // wiped.
  if (capturing_ == KeyAction::Count) return;
  capturing_ = KeyAction::Count;
  heldBack_ = 0;
  SetStatus("");
  Refresh(settings_.Get());
}

// Lists the controls in focus order: the setting rows as they were added, the key buttons by
// action, then reset and close. Each row gives the control that Adjust will recognise.
std::vector<TControl*> SettingsScreen::Focusables() const {
  std::vector<TControl*> list;
  for (const Row& row : rows_) list.push_back(row.focus);
  list.insert(list.end(), keyButtons_.begin(), keyButtons_.end());
  list.push_back(reset_);
  list.push_back(close_);
  return list;
}

// Steps the setting whose row has `control` as its focus. False for key buttons, reset and close,
// which have no row and so nothing to step.
bool SettingsScreen::Adjust(TControl* control, int sign) {
  for (const Row& row : rows_) {
    if (row.focus != control || !row.adjust) continue;
    row.adjust(sign);
    return true;
  }
  return false;
}

// The one path by which this screen alters settings. The edit is made on a copy because Set is
// what clamps the values and tells the listeners; Refresh runs before this returns.
void SettingsScreen::Change(const std::function<void(Settings&)>& edit) {
  Settings s = settings_.Get();
  edit(s);
  settings_.Set(std::move(s));
}

// Redraws the captions from `s` and capturing_. A stepper row has only `value` and a toggle row
// only `button`, so one of the two is null in each row.
void SettingsScreen::Refresh(const Settings& s) {
  for (const Row& row : rows_) {
    const std::string text = row.text(s);
    if (row.value) row.value->Text = text;
    if (row.button)
      if (auto* caption = owner_->Find<TLabel>(row.button->Name + "Text")) caption->Text = text;
  }
  for (size_t i = 0; i < kKeyActionCount; ++i) {
    if (auto* caption = owner_->Find<TLabel>(keyButtons_[i]->Name + "Text"))
      caption->Text = capturing_ == KeyAction(i) ? "Press a key" : KeyCaption(s.keys[i]);
  }
}

void SettingsScreen::SetStatus(const std::string& text) { status_->Text = text; }

void SettingsScreen::Show() {
  // An empty status also makes Close show a save error afresh after the panel is reopened.
  SetStatus("");
  Refresh(settings_.Get());
  panel_->SetVisible(true);
  if (OnShownChanged) OnShownChanged();
}

bool SettingsScreen::Shown() const { return panel_->Visible(); }

void SettingsScreen::Close() {
  capturing_ = KeyAction::Count;
  heldBack_ = 0;
  std::string error;
  // The status line doubles as the memory of the first try. If it does not already show this
  // error, the error is shown and the panel stays; if the same text comes back on the next close,
  // the panel is hidden and the settings stay in force unsaved. A different error, or a status
  // changed in between, counts as a first try again.
  if (!settings_.Save(error)) {
    // The panel stays open so the player sees why; a second close gives up on the file.
    if (status_->Text != error) {
      SetStatus(error);
      if (OnError) OnError(error);
      return;
    }
  }
  panel_->SetVisible(false);
  if (OnShownChanged) OnShownChanged();
}

}  // namespace game
