/*
 * Signal blocks that recipes step once per output sample, plus passes over a finished buffer.
 * Phases, noise and filters carry state between calls, so one object serves one signal, stepped in
 * sample order. Waveforms and envelopes depend on their arguments alone.
 */
#include "audio/synth/dsp.h"

#include <algorithm>
#include <cmath>

namespace audio::dsp {

size_t Frames(double seconds) { return size_t(std::lround(seconds * kSampleRate)); }

double Phase::Step(double hz) {
  const double p = phase_;
  phase_ += hz / kSampleRate;
  // Dropping whole turns keeps the phase in 0..1 however long the sound runs.
  phase_ -= std::floor(phase_);
  return p;
}

double Sine(double phase) { return std::sin(kTwoPi * phase); }
// Phase 0 gives the peak 1, 0.25 gives 0 and 0.5 gives -1.
double Triangle(double phase) { return 1 - 4 * std::abs(phase - std::floor(phase + 0.5) ); }
double Saw(double phase) { return 2 * (phase - std::floor(phase + 0.5)); }

double Noise::Next() {
  // xorshift32: cheap, and good enough for hiss and rumble.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // A nonzero state never becomes zero, so results lie strictly between -1 and 1; a zero seed
  // would give -1 forever.
  return double(state_) / 2147483648.0 - 1.0;
}

double LowPass::Step(double x, double hz) {
  // The exponential is worked out again only when hz changes; hz_ starts at -1 to force the first
  // time.
  if (hz != hz_) {
    hz_ = hz;
    a_ = 1 - std::exp(-kTwoPi * hz / kSampleRate);
  }
  y_ += a_ * (x - y_);
  return y_;
}

double BandPass::Step(double x, double hz, double q) {
  const double f = 2 * std::sin(kTwoPi * 0.5 * std::min(hz, kSampleRate / 6.0) / kSampleRate);
  const double damp = 1 / std::max(q, 0.5);
  const double high = x - low_ - damp * band_;
  band_ += f * high;
  // Uses the band_ just updated, so these two steps must keep their order.
  low_ += f * band_;
  return band_;
}

double Decay(double t, double seconds) { return std::exp(-t / seconds); }
double Attack(double t, double seconds) { return t >= seconds ? 1 : t / seconds; }
double Glide(double t, double seconds, double from, double to) {
  if (t >= seconds) return to;
  // Equal times give equal ratios: 1900 to 420 passes about 893 halfway. Both ends must be nonzero
  // and of the same sign.
  return from * std::pow(to / from, t / seconds);
}

void FadeEdges(std::vector<float>& s, double fadeInSeconds, double fadeOutSeconds) {
  const size_t in = std::min(Frames(fadeInSeconds), s.size()), out = std::min(Frames(fadeOutSeconds), s.size());
  for (size_t i = 0; i < in; ++i) s[i] *= float(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * double(i) / double(in)));
  for (size_t i = 0; i < out; ++i) {
    // The very last sample is exactly silent.
    const double g = 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * double(i) / double(out));
    s[s.size() - 1 - i] *= float(g);
  }
}

void CrossfadeLoop(std::vector<float>& s, double seconds) {
  const size_t n = std::min(Frames(seconds), s.size() / 2);
  // n is at most half the length, so the blend never overwrites a tail sample it has yet to read.
  const size_t keep = s.size() - n;
  // The tail that follows the kept part fades out over the start, which fades in: sample keep-1
  // runs on into sample 0 as it ran on into sample keep.
  for (size_t i = 0; i < n; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * double(i) / double(n));
    s[i] = float(double(s[i]) * g + double(s[keep + i]) * (1 - g));
  }
  s.resize(keep);
}

void Normalise(std::vector<float>& s, float peak) {
  if (s.empty()) return;
  double mean = 0;
  for (float v : s) mean += v;
  mean /= double(s.size());
  float big = 0;
  for (float& v : s) {
    v = float(double(v) - mean);
    big = std::max(big, std::abs(v));
  }
  if (big <= 0) return;
  const float k = peak / big;
  for (float& v : s) v *= k;
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, size_t at, float gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

}  // namespace audio::dsp
