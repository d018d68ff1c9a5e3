/*
 * Builds one JSON object that describes the game at the moment of the call, reading the form
 * through a const reference. DumpState gathers the top-level fields and leaves lists and larger
 * groups to the helpers above it, which pass floating-point values through Num so that numbers are
 * written alike throughout. The JSON type keeps keys in the order they are added, so the order of
 * the code is the order of the output. Things that are absent, such as a focused control or an
 * arrow, appear as null and keep their key.
 */
#include "game/script/state_dump.h"

#include <charconv>
#include <cmath>
#include "game/effects_frame.h"
#include "game/script/script_syntax.h"
#include "game/uMain.h"
#include "game/uURL.h"
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"

namespace game::script {
namespace {

using Json = nlohmann::ordered_json;

// A float as the double that its shortest text denotes, so the JSON text is that short text too.
Json Num(float value) {
  // JSON has no way to write NaN or infinity, so they become null.
  if (!std::isfinite(value)) return nullptr;
  const std::string text = ShortestText(value);
  double d = 0;
  // Converted directly, 0.1f would be written as 0.10000000149011612; going through the text "0.1"
  // gives the double that is written as 0.1.
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

Json Vec(const TPoint3D& p) { return Json::array({Num(p.X), Num(p.Y), Num(p.Z)}); }

Json Size(const TControl* c) { return Json::array({Num(c->Width()), Num(c->Height())}); }

// One object per 3D child of a container, in child order.
Json Nodes(const TFmxObject* container) {
  Json list = Json::array();
  for (const TFmxObject* o : container->Children()) {
    // Children that are not 3D nodes are left out, so a place in this list equals the child index
    // only while the children before it are all 3D nodes.
    if (auto* n = dynamic_cast<const TControl3D*>(o)) {
      // The braces become an object because each inner pair starts with a string; an entry of
      // another shape would turn the whole into an array.
      list.push_back({{"position", Vec(n->Position)}, {"visible", n->Visible}, {"tag", n->Tag}});
    }
  }
  return list;
}

Json Shots(const std::vector<TTir>* shots) {
  Json list = Json::array();
  // A list that does not exist is shown as an empty one, so the output does not tell the two
  // apart.
  if (!shots) return list;
  for (const TTir& t : *shots) {
    // A shot without a projectile object is still listed, with null for its position, so the
    // length of the list is the number of shots.
    list.push_back({{"position", t.projectile ? Vec(t.projectile->Position) : Json(nullptr)},
                    {"start", Vec(t.positionDepart)},
                    {"direction", Vec(t.direction)},
                    {"range", Num(t.portee)}});
  }
  return list;
}

// The count of each kind of event since the game started, by the kind's name.
Json EventCounts(const TfMain& f) {
  Json counts = Json::object();
  // The names become the keys, so two kinds with the same name would share one entry and the later
  // count would replace the earlier.
  for (size_t i = 0; i < kEventKindCount; ++i) counts[std::string(EventKindName(EventKind(i)))] = f.EventCounts()[i];
  return counts;
}

Json Rect(const TRectF& r) { return Json::array({Num(r.Left), Num(r.Top), Num(r.Right), Num(r.Bottom)}); }
Json Point(TPointF p) { return Json::array({Num(p.X), Num(p.Y)}); }

// The feedback showing now: timed effects with how far through their time they are, and the
// markers, radar, needle and warnings as they would be drawn (screen places in form units).
Json Effects(const TfMain& f) {
  // Computed once, so the markers, radar, needle and warnings below all belong to the same frame.
  // Bursts and flashes are read from the form's effects instead, with their progress.
  const EffectsFrame fr = ComputeEffectsFrame(f);
  auto timed = [](const std::vector<TimedEffect>& list) {
    Json out = Json::array();
    for (const TimedEffect& e : list) out.push_back({{"position", Vec(e.position)}, {"progress", Num(e.Progress())}});
    return out;
  };
  Json pickups = Json::array();
  for (const ShownPickup& p : fr.pickups)
    pickups.push_back({{"text", p.text}, {"box", Rect(p.box)}, {"opacity", Num(p.opacity)}});
  Json brackets = Json::array();
  for (const Bracket& b : fr.brackets) brackets.push_back({{"box", Rect(b.box)}, {"distance", b.distance}});
  Json radar = Json::array();
  for (const RadarBlip& b : fr.radar)
    radar.push_back({{"x", Num(b.x)}, {"y", Num(b.y)}, {"height", b.height}, {"saucer", b.saucer}});
  // Stays null unless the frame has an arrow, so the key is present either way.
  Json arrow = nullptr;
  if (fr.arrow)
    arrow = {{"tip", Point(fr.arrow->tip)}, {"angle", Num(fr.arrow->angle)}, {"distance", fr.arrow->distance}};
  return {{"bursts", timed(f.effects.Bursts())},
          {"flashes", timed(f.effects.SaucerFlashes())},
          {"pickups", pickups},
          {"damage", Num(fr.damage)},
          {"vignette", fr.vignette},
          {"brackets", brackets},
          {"arrow", arrow},
          {"radar", radar},
          {"needle", Num(fr.needle)},
          {"leaving", fr.leaving},
          {"backdrop", fr.backdrop},
          {"crosshair", Rect(fr.crosshair)}};
}

// The end panel's figures: those the last end message showed, or the game's so far.
Json Summary(const TfMain& f) {
  const game::GameSummaryCounter& c = f.summaryPanel->Counter();
  // Once the game has ended the stored summary is used; until then the running figures are. The
  // "ended" field tells a reader which of the two the numbers are.
  const game::GameSummary& s = c.Ended() ? c.Summary() : c.Live();
  return {{"shown", f.summaryPanel->Panel()->IsEffectivelyVisible()},
          {"ended", c.Ended()},
          {"victory", s.victory},
          {"ticksPlayed", s.ticks},
          {"shotsFired", s.shotsFired},
          {"hits", s.hits},
          {"accuracy", Num(float(s.Accuracy()))},
          {"saucersDestroyed", s.saucersDestroyed},
          {"boxesTaken", s.boxesTaken},
          {"shieldLost", s.shieldLost}};
}

Json SettingsScreen(const TfMain& f) {
  // KeyAction::Count stands for no capture in progress and is written as null; other values are
  // written by name.
  const game::KeyAction capturing = f.settingsScreen->Capturing();
  return {{"shown", f.settingsScreen->Panel()->IsEffectivelyVisible()},
          {"capturing", capturing == game::KeyAction::Count ? Json(nullptr) : Json(std::string(game::KeyActionName(capturing)))}};
}

}  // namespace

// The caller supplies ticks, which goes out unchanged as "tick"; the runner passes the firings
// since it was made.
nlohmann::ordered_json DumpState(const TfMain& f, uint64_t ticks) {
  // The first nine keys are the field names the set command takes, so a dumped value can be set
  // again under the same name. The touche fields after them are reported but cannot be set that
  // way.
  Json state = {{"shield", f.shield},
                {"porteeTir", f.porteeTir},
                {"puissanceTir", f.puissanceTir},
                {"nbBalles", f.nbBalles},
                {"nbEnnemisRestants", f.nbEnnemisRestants},
                {"vitesse", Num(f.vitesse)},
                {"vitesseTouche", Num(f.vitesseTouche)},
                {"tirPossible", f.tirPossible},
                {"tirEnnemiEnCours", f.tirEnnemiEnCours},
                {"toucheDroite", f.toucheDroite},
                {"toucheGauche", f.toucheGauche},
                {"toucheAvancer", f.toucheAvancer},
                {"toucheReculer", f.toucheReculer},
                {"toucheTir", f.toucheTir}};

  // Heading and pitch are read from the same two objects the turn command writes to, so both ends
  // must change together.
  const TNVXPlayerPosition* rig = f.NVXPlayerPosition;
  Json rigJson = {{"position", Vec(rig->Position)},
                  {"heading", Num(rig->RotationAngle.Y)},
                  {"pitch", Num(rig->getDummyOrientation()->RotationAngle.X)},
                  {"next", Vec(rig->NextPosition()->Position)},
                  {"direction", Vec(f.NVXJoystick1->direction())}};

  Json animations = Json::object();
  // The pointers are used without a null test, so the form must have created all of these
  // animations before a dump is made.
  const std::initializer_list<const TAnimation*> watched = {
      f.aniPrincipale,   f.aniFond,         f.aniTitre,     f.aniPlanetBleue,    f.aniPlaneteGrise,
      f.aniAnneauPlanet, f.aniRedPlanet,    f.FontColorAnimation};
  for (const TAnimation* a : watched) {
    // The key is the component's Name at run time and not the C++ member name, so renaming a
    // component changes the output.
    animations[a->Name] = a->Running();
  }

  // A group with a single field needs double braces, as "pad" has: with one pair, the name and
  // value would become a two-item array instead of an object.
  return Json{{"tick", ticks},
              {"screen", f.layMenu->Visible() ? "menu" : "space"},
              {"overlay", f.layHowtoplay->Visible()},
              {"state", state},
              {"dashboard", f.Label2->Text},
              {"blink", f.FontColorAnimation->Running()},
              {"message", {{"visible", f.recMessage->Visible()}, {"text", f.lblMessage->Text}}},
              {"rig", rigJson},
              {"saucers", Nodes(f.dmyEnnemis)},
              {"boxes", Nodes(f.dmyBonus)},
              {"shots", Shots(f.listeBalles.get())},
              {"enemyShots", Shots(f.listeBallesEnnemis.get())},
              {"hud", {{"layHUD", Size(f.layHUD)}, {"layHUD2", Size(f.layHUD2)}, {"recPostIt", Size(f.recPostIt)}}},
              {"animations", animations},
              {"links", tUrlOpen::Requested()},
              {"events", EventCounts(f)},
              {"effects", Effects(f)},
              {"paused", f.Paused()},
              {"focus", f.Focused() ? Json(f.Focused()->Name) : Json(nullptr)},
              {"pad", {{"connected", f.pad.Connected()}}},
              {"summary", Summary(f)},
              {"settingsScreen", SettingsScreen(f)}};
}

}  // namespace game::script
