#include "soak_player.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "framework/animation.h"
#include "game/entry.h"
#include "game/uMain.h"
#include "kit/NVXJoystick.h"
#include "resident_memory.h"

namespace soak {
namespace {

// The keys a player uses: flight, fire, and Escape (stops the ship).
constexpr std::array<const char*, 11> kKeys = {"z", "s", "q", "d", "left", "right", "up", "down",
                                               "space", "space", "escape"};
// More problems than this and the session stops: one fault usually repeats every game.
constexpr size_t kMaxProblems = 20;

// The 3D children of a container: the length of its list in a dump.
size_t Nodes3D(const TFmxObject* container) {
  size_t n = 0;
  for (const TFmxObject* o : container->Children()) n += dynamic_cast<const TControl3D*>(o) != nullptr;
  return n;
}

}  // namespace

SoakPlayer::SoakPlayer(uint32_t seed) : rng_(seed) {
  TAnimator::Default().Reset();  // the timer is shared: start from no running animation
  form_ = game::CreateMainForm({.seed = seed});
  form_->SetClientSize(1920, 1080);
  runner_ = game::MakeScriptRunner(*form_, out_);
}

SoakPlayer::~SoakPlayer() {
  runner_.reset();
  form_.reset();
  TAnimator::Default().Reset();
}

void SoakPlayer::Problem(const std::string& what) {
  report_.problems.push_back("tick " + std::to_string(ticks_) + ", game " +
                             std::to_string(report_.games.size() + 1) + ": " + what);
}

void SoakPlayer::Do(const std::string& line) {
  std::string error;
  if (!runner_->RunLine(line, ++lineNo_, error)) Problem("refused '" + line + "': " + error);
}

bool SoakPlayer::Dump(nlohmann::json& out) {
  out_.str("");
  Do("dump");
  const std::string text = out_.str();
  out = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (out.is_discarded() || !out.is_object() || !out.contains("saucers") || !out.contains("message")) {
    Problem("dump does not read back as the state object: " + text.substr(0, 200));
    return false;
  }
  return true;
}

void SoakPlayer::Tick(int n) {
  Do("tick " + std::to_string(n));
  ticks_ += uint64_t(n);
  // Keys whose time is up are released, in the order they were pressed.
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->releaseAt <= ticks_) {
      Do("keyup " + it->name);
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
  CheckAfterTicks();
}

void SoakPlayer::PressKey() {
  const std::string name = kKeys[size_t(rng_.Between(0, int(kKeys.size()) - 1))];
  const bool held = std::any_of(held_.begin(), held_.end(), [&](const HeldKey& k) { return k.name == name; });
  Do("keydown " + name);  // a second press of a held key is an auto-repeat
  if (!held) held_.push_back({name, ticks_ + uint64_t(rng_.Between(1, 150))});
}

void SoakPlayer::DragJoystick() {
  const auto* stick = static_cast<TfMain&>(*form_).NVXJoystick1;
  const int w = std::max(1, int(stick->Width())), h = std::max(1, int(stick->Height()));
  auto at = [&](int x, int y) { return " " + std::to_string(x) + " " + std::to_string(y) + " left"; };
  Do("press NVXJoystick1" + at(rng_.Between(0, w), rng_.Between(0, h)));
  dragging_ = true;
  // The drag may leave the control: it keeps the mouse until the button goes up.
  const int steps = rng_.Between(1, 12);
  for (int i = 0; i < steps; ++i) {
    Do("move NVXJoystick1" + at(rng_.Between(-w / 2, w + w / 2), rng_.Between(-h / 2, h + h / 2)));
    Tick(rng_.Between(1, 5));
  }
  Do("release NVXJoystick1" + at(rng_.Between(-w / 2, w + w / 2), rng_.Between(-h / 2, h + h / 2)));
  dragging_ = false;
  CheckAfterTicks();  // a game that ended during the drag is closed now that the button is up
}

void SoakPlayer::ForceEnd() {
  Do(rng_.Chance(50) ? "set shield 0" : "set nbEnnemisRestants 0");
  forcedEnd_ = true;
}

void SoakPlayer::StartGame() {
  Do("click btnPlay");
  forcedEnd_ = false;
  current_ = GameRecord{};
  current_.startTick = ticks_;
  nlohmann::json d;
  if (!Dump(d)) return;
  if (d["screen"] != "space") Problem("Play did not enter the space screen");
  if (d["message"]["visible"] == true) Problem("a new game starts with the end message shown");
  current_.saucers = d["saucers"].size();
  current_.boxes = d["boxes"].size();
  // Every game starts with what the first one had: nothing is left over from earlier games.
  if (!report_.games.empty()) {
    const GameRecord& first = report_.games.front();
    if (current_.saucers != first.saucers || current_.boxes != first.boxes)
      Problem("a new game holds " + std::to_string(current_.saucers) + " saucers and " +
              std::to_string(current_.boxes) + " boxes, the first held " + std::to_string(first.saucers) +
              " and " + std::to_string(first.boxes));
  }
  if (!d["shots"].empty()) Problem("a new game starts with player shots in flight");
  if (d["enemyShots"].size() > 1) Problem("a new game starts with several enemy shots in flight");
}

void SoakPlayer::CheckAfterTicks() {
  // Read from the form itself, as the dump reads it: dumping every few ticks would cost the soak
  // most of its time. The dump is read back at every Play and at every end of game.
  const auto& f = static_cast<const TfMain&>(*form_);
  report_.maxShotsInFlight = std::max(report_.maxShotsInFlight, f.listeBalles->size() + f.listeBallesEnnemis->size());
  if (Nodes3D(f.dmyEnnemis) > current_.saucers || Nodes3D(f.dmyBonus) > current_.boxes)
    Problem("saucers or boxes were added during a game");
  // The mouse is the joystick's until its button goes up: Ok waits for the end of a drag.
  if (!dragging_ && !f.layMenu->Visible() && f.recMessage->Visible()) FinishGame();
}

void SoakPlayer::FinishGame() {
  nlohmann::json d;
  if (!Dump(d)) return;
  if (d["screen"] != "space" || d["message"]["visible"] != true)
    Problem("the dump does not show the end message that the form shows");
  current_.endTick = ticks_;
  current_.won = d["message"]["text"].get<std::string>().find("win") != std::string::npos;
  current_.forced = forcedEnd_;
  report_.games.push_back(current_);
  Do("click Rectangle1");
  nlohmann::json menu;
  if (Dump(menu) && menu["screen"] != "menu") Problem("the end message's Ok did not return to the menu");
  if (report_.games.size() == 1) report_.rssAfterFirstGame = ResidentBytes();
  // Now and then the player reads the help panel before playing again.
  if (rng_.Chance(10)) {
    Do("click btnHowToPlay");
    Tick(rng_.Between(1, 60));
    Do("click btnOkCredits");
  }
  StartGame();
}

SoakReport SoakPlayer::Run(uint64_t ticks) {
  StartGame();
  while (ticks_ < ticks && report_.problems.size() < kMaxProblems) {
    const int r = rng_.Between(0, 999);
    if (r < 300) PressKey();
    else if (r < 380) DragJoystick();
    else if (r < 385) ForceEnd();
    else Tick(rng_.Between(1, 40));
  }
  report_.ticks = ticks_;
  report_.rssAtEnd = ResidentBytes();
  return report_;
}

}  // namespace soak
