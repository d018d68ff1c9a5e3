// Every synthesised sound, checked on its samples as a player would hear it: a sensible length,
// below full scale, not silent, and no click where it starts or ends (or, for a loop, where it
// wraps round).
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "audio/synth/sound_bank.h"

namespace {

using audio::SoundId;

// Lengths a player expects: shots and ticks short enough not to smear rapid fire, the burst and
// the jingles long enough to be noticed, loops as long as their repeat.
struct Expected {
  SoundId id;
  double minSeconds, maxSeconds;
};
constexpr Expected kExpected[] = {
    {SoundId::PlayerShot, 0.1, 0.3},       {SoundId::SaucerShot, 0.15, 0.4},    {SoundId::SaucerHit, 0.1, 0.35},
    {SoundId::SaucerDestroyed, 0.8, 1.6},  {SoundId::ShipHit, 0.2, 0.6},        {SoundId::Scrape, 0.5, 1.0},
    {SoundId::BonusShield, 0.3, 0.8},      {SoundId::BonusAmmunition, 0.3, 0.8}, {SoundId::BonusRange, 0.3, 0.8},
    {SoundId::BonusPower, 0.3, 0.8},       {SoundId::Warning, 0.1, 0.25},       {SoundId::Victory, 1.0, 2.5},
    {SoundId::Defeat, 1.0, 2.5},           {SoundId::EngineHum, 0.5, 2.0},      {SoundId::AmbientPad, 4.0, 10.0},
    {SoundId::MenuHover, 0.02, 0.06},      {SoundId::MenuClick, 0.03, 0.1},
};
static_assert(std::size(kExpected) == audio::kSoundCount, "every sound has its expected length");

double Rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(count));
}

TEST(Synth, EverySoundHasItsLengthLevelAndCleanEdges) {
  const audio::SoundBank bank = audio::SynthesiseAll();
  for (const Expected& e : kExpected) {
    const audio::SampleBuffer& b = bank[size_t(e.id)];
    const std::string name = audio::SoundName(e.id);
    SCOPED_TRACE(name);
    EXPECT_EQ(b.loop, audio::Spec(e.id).loop);
    ASSERT_GE(b.Seconds(), e.minSeconds);
    ASSERT_LE(b.Seconds(), e.maxSeconds);

    float peak = 0;
    for (float v : b.samples) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.95f) << "headroom below full scale";
    // Heard: the loudest 10 ms stretch is well above silence (-30 dBFS).
    double loudest = 0;
    const size_t window = audio::kSampleRate / 100;
    for (size_t i = 0; i + window <= b.samples.size(); i += window / 2) loudest = std::max(loudest, Rms(b.samples, i, window));
    EXPECT_GT(loudest, 0.03) << "not silent";

    // No click: a one-shot starts from silence and fades in over a few milliseconds, and fades
    // back to silence at its end, so its first and last quarter of a millisecond stay quiet.
    const size_t quarterMs = audio::kSampleRate / 4000;
    if (!b.loop) {
      float head = 0, tail = 0;
      for (size_t i = 0; i < quarterMs; ++i) {
        head = std::max(head, std::abs(b.samples[i]));
        tail = std::max(tail, std::abs(b.samples[b.samples.size() - 1 - i]));
      }
      EXPECT_LT(std::abs(b.samples.front()), 1e-3f);
      EXPECT_LT(std::abs(b.samples.back()), 1e-3f);
      EXPECT_LT(head, 0.05f) << "click at the start";
      EXPECT_LT(tail, 0.05f) << "click at the end";
    } else {
      // Where a loop wraps round, its last sample runs on into its first as smoothly as anywhere else.
      float typical = 0;
      for (size_t i = 1; i < b.samples.size(); ++i) typical = std::max(typical, std::abs(b.samples[i] - b.samples[i - 1]));
      EXPECT_LE(std::abs(b.samples.front() - b.samples.back()), typical) << "seam where the loop wraps";
      EXPECT_LT(std::abs(b.samples.front() - b.samples.back()), 0.1f) << "seam where the loop wraps";
    }
  }
}

TEST(Synth, TheSameRecipeGivesTheSameSound) {
  // Made at start-up, so every run must sound the same.
  EXPECT_EQ(audio::Synthesise(SoundId::SaucerDestroyed).samples, audio::Synthesise(SoundId::SaucerDestroyed).samples);
}

TEST(Synth, TheFourBonusSoundsDiffer) {
  // A player tells the boxes apart by ear: no two bonus sounds are the same.
  const SoundId bonus[] = {SoundId::BonusShield, SoundId::BonusAmmunition, SoundId::BonusRange, SoundId::BonusPower};
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = i + 1; j < 4; ++j)
      EXPECT_NE(audio::Synthesise(bonus[i]).samples, audio::Synthesise(bonus[j]).samples);
}

}  // namespace
