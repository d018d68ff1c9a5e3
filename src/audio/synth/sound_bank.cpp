/*
 * Turns a SoundId into a finished buffer. Raw runs the recipe for the id, and Synthesise then
 * applies the id's row of kSpecs in a fixed order: seam, level, edge fades. SynthesiseAll does
 * this for every id, so a bank can be indexed by SoundId just as the table is.
 */
#include "audio/synth/sound_bank.h"

#include "audio/synth/dsp.h"
#include "audio/synth/recipes.h"

namespace audio {

namespace {

// Loop lengths: the engine's drone repeats every second, the pad every six.
constexpr double kHumLoop = 1.0, kScrapeLoop = 0.8, kPadLoop = 6.0;

// Rows must stand in the order of SoundId, because Spec looks them up by position and not by their
// id field. A new sound needs its row at the matching place and a case in Raw; a missing row still
// compiles and leaves an empty one at the end.
constexpr std::array<SoundSpec, kSoundCount> kSpecs{{
    {SoundId::PlayerShot, "player-shot", false, 0.8f},
    {SoundId::SaucerShot, "saucer-shot", false, 0.8f},
    {SoundId::SaucerHit, "saucer-hit", false, 0.8f},
    {SoundId::SaucerDestroyed, "saucer-destroyed", false, 0.9f},
    {SoundId::ShipHit, "ship-hit", false, 0.9f},
    {SoundId::Scrape, "scrape", true, 0.6f},
    {SoundId::BonusShield, "bonus-shield", false, 0.7f},
    {SoundId::BonusAmmunition, "bonus-ammunition", false, 0.7f},
    {SoundId::BonusRange, "bonus-range", false, 0.7f},
    {SoundId::BonusPower, "bonus-power", false, 0.7f},
    {SoundId::Warning, "warning", false, 0.5f},
    {SoundId::Victory, "victory", false, 0.7f},
    {SoundId::Defeat, "defeat", false, 0.7f},
    {SoundId::EngineHum, "engine-hum", true, 0.6f},
    {SoundId::AmbientPad, "ambient-pad", true, 0.5f},
    {SoundId::MenuHover, "menu-hover", false, 0.4f},
    {SoundId::MenuClick, "menu-click", false, 0.5f},
}};

recipes::Samples Raw(SoundId id) {
  using namespace recipes;
  switch (id) {
    case SoundId::PlayerShot: return PlayerShot();
    case SoundId::SaucerShot: return SaucerShot();
    case SoundId::SaucerHit: return SaucerHit();
    case SoundId::SaucerDestroyed: return SaucerDestroyed();
    case SoundId::ShipHit: return ShipHit();
    case SoundId::Scrape: return Scrape(kScrapeLoop);
    case SoundId::BonusShield: return BonusShield();
    case SoundId::BonusAmmunition: return BonusAmmunition();
    case SoundId::BonusRange: return BonusRange();
    case SoundId::BonusPower: return BonusPower();
    case SoundId::Warning: return Warning();
    case SoundId::Victory: return Victory();
    case SoundId::Defeat: return Defeat();
    case SoundId::EngineHum: return EngineHum(kHumLoop);
    case SoundId::AmbientPad: return AmbientPad(kPadLoop);
    case SoundId::MenuHover: return MenuHover();
    case SoundId::MenuClick: return MenuClick();
    case SoundId::Count: break;
  }
  return {};
}

}  // namespace

const char* SoundName(SoundId id) { return id < SoundId::Count ? kSpecs[size_t(id)].name : "unknown"; }

// Unlike SoundName, this does not check the id, which must be below Count.
const SoundSpec& Spec(SoundId id) { return kSpecs[size_t(id)]; }

SampleBuffer Synthesise(SoundId id) {
  const SoundSpec& spec = Spec(id);
  SampleBuffer b;
  b.samples = Raw(id);
  b.loop = spec.loop;
  // Scrape renders 0.1 s more than its loop length, and the blend cuts that off again: 0.9 s
  // becomes 0.8 s. The two figures must stay equal. The hum and the pad already fit whole cycles
  // into their loops.
  if (id == SoundId::Scrape) dsp::CrossfadeLoop(b.samples, 0.1);
  // Comes after the blend, which can change the peak; the fades that follow can only lower it.
  dsp::Normalise(b.samples, spec.peak);
  // A few milliseconds in, a little longer out: short enough to keep a shot's attack crisp.
  if (!b.loop) dsp::FadeEdges(b.samples, 0.002, 0.008);
  return b;
}

SoundBank SynthesiseAll() {
  SoundBank bank;
  for (size_t i = 0; i < kSoundCount; ++i) bank[i] = Synthesise(SoundId(i));
  return bank;
}

}  // namespace audio
