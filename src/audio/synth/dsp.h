#pragma once
// The building blocks of the sound recipes: oscillators, noise, filters, envelopes, and the
// finishing steps that keep every sound free of clicks and below full scale.
#include <cstdint>
#include <vector>
#include "audio/synth/sample_buffer.h"

namespace audio::dsp {

inline constexpr double kTwoPi = 6.283185307179586;

// Samples in `seconds` at the synthesis rate.
size_t Frames(double seconds);

// A phase accumulator: the frequency may change from sample to sample without jumps.
class Phase {
 public:
  // Advances by one sample at `hz` and returns the phase before the step, in 0..1.
  double Step(double hz);

 private:
  double phase_ = 0;
};

double Sine(double phase);      // phase in 0..1
double Triangle(double phase);
double Saw(double phase);

// Deterministic white noise in -1..1: the same recipe always gives the same sound.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next();

 private:
  uint32_t state_;
};

// One-pole low-pass filter; `hz` may change from sample to sample.
class LowPass {
 public:
  double Step(double x, double hz);

 private:
  double y_ = 0, hz_ = -1, a_ = 0;
};

// Two-pole resonant band-pass (state-variable filter).
class BandPass {
 public:
  double Step(double x, double hz, double q);

 private:
  double low_ = 0, band_ = 0;
};

// An exponential fall from 1 with the given time constant, at time t.
double Decay(double t, double seconds);
// Linear ramp from 0 to 1 over `seconds` starting at 0, then 1.
double Attack(double t, double seconds);
// Exponential glide from `from` to `to` over `seconds`, then `to`.
double Glide(double t, double seconds, double from, double to);

// Raised-cosine fades at both ends, so the sound starts and ends at silence.
void FadeEdges(std::vector<float>& s, double fadeInSeconds, double fadeOutSeconds);
// Makes a loop seamless: the last `seconds` are blended into the first ones and cut off.
void CrossfadeLoop(std::vector<float>& s, double seconds);
// Scales so the largest magnitude is `peak`; removes any constant offset first.
void Normalise(std::vector<float>& s, float peak);
// Adds `src` into `dst` from sample `at`, scaled by `gain`, growing `dst` when needed.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, size_t at, float gain);

}  // namespace audio::dsp
