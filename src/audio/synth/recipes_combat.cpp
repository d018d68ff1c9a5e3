// The sounds of the fight: shots, hits, the burst of a saucer, the scrape, the engine.
#include <cmath>
#include "audio/synth/dsp.h"
#include "audio/synth/recipes.h"

namespace audio::recipes {

using namespace dsp;

Samples Render(double seconds, const std::function<double(double t)>& f) {
  Samples s(Frames(seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = float(f(double(i) / kSampleRate));
  return s;
}

// A bright falling zap: a square-ish tone gliding down two octaves, with a little hiss on the attack.
Samples PlayerShot() {
  Phase p;
  Noise n(11);
  LowPass lp;
  return Render(0.22, [&](double t) {
    const double hz = Glide(t, 0.18, 1900, 420);
    const double tone = std::tanh(3 * Sine(p.Step(hz)));
    const double hiss = lp.Step(n.Next(), 6000) * Decay(t, 0.015);
    return (0.8 * tone + 0.6 * hiss) * Decay(t, 0.07);
  });
}

// The saucer's shot: lower and wobbling, a buzzy saw through a falling filter.
Samples SaucerShot() {
  Phase p, wobble;
  LowPass lp;
  return Render(0.34, [&](double t) {
    const double hz = Glide(t, 0.3, 900, 230) * (1 + 0.06 * Sine(wobble.Step(28)));
    const double saw = Saw(p.Step(hz));
    return lp.Step(saw, Glide(t, 0.3, 4000, 700)) * Decay(t, 0.12);
  });
}

// A metallic clank: inharmonic partials that die fast, over a short knock of noise.
Samples SaucerHit() {
  Phase a, b, c;
  Noise n(23);
  LowPass lp;
  return Render(0.26, [&](double t) {
    const double ring = 0.5 * Sine(a.Step(523)) * Decay(t, 0.06) + 0.35 * Sine(b.Step(1371)) * Decay(t, 0.04) +
                        0.25 * Sine(c.Step(2213)) * Decay(t, 0.025);
    const double knock = lp.Step(n.Next(), 2500) * Decay(t, 0.01);
    return ring + 1.5 * knock;
  });
}

// The burst: a thump that drops in pitch under a roar of noise whose brightness fades.
Samples SaucerDestroyed() {
  Phase thump;
  Noise n(37);
  LowPass lp, body;
  return Render(1.3, [&](double t) {
    const double roar = lp.Step(n.Next(), Glide(t, 1.0, 3500, 180)) * Decay(t, 0.35);
    const double low = Sine(thump.Step(Glide(t, 0.4, 90, 35))) * Decay(t, 0.25);
    const double crackle = body.Step(n.Next(), 900) * Decay(t, 0.05);
    return 1.4 * roar + 0.9 * low + 0.8 * crackle;
  });
}

// The ship takes a shot: a dull blow and a crunch, clipped a little.
Samples ShipHit() {
  Phase blow;
  Noise n(41);
  LowPass lp;
  BandPass crunch;
  return Render(0.5, [&](double t) {
    const double b = Sine(blow.Step(Glide(t, 0.2, 120, 55))) * Decay(t, 0.12);
    const double c = crunch.Step(n.Next(), 900, 2) * Decay(t, 0.08);
    const double rumble = lp.Step(n.Next(), 300) * Decay(t, 0.2);
    return std::tanh(1.5 * b + 0.8 * c + 2.5 * rumble);
  });
}

// Metal rubbing on metal: noise through a wandering narrow band, with an uneven grind.
Samples Scrape(double loopSeconds) {
  Noise n(53);
  BandPass band, band2;
  Phase wander, grind;
  return Render(loopSeconds + 0.1, [&](double) {
    const double centre = 1700 + 500 * Sine(wander.Step(1.3));
    const double x = n.Next();
    const double g = 0.6 + 0.4 * std::abs(Sine(grind.Step(11)));
    return (band.Step(x, centre, 6) + 0.5 * band2.Step(x, 3 * centre, 8)) * g;
  });
}

// A low drone whose partials repeat a whole number of times in the loop, so it loops seamlessly.
Samples EngineHum(double loopSeconds) {
  // Frequencies rounded to whole cycles of the loop.
  auto whole = [loopSeconds](double hz) { return std::round(hz * loopSeconds) / loopSeconds; };
  const double f = whole(55), beat = whole(3);
  return Render(loopSeconds, [&](double t) {
    const double w = kTwoPi * t;
    const double body = std::sin(w * f) + 0.5 * std::sin(w * 2 * f) + 0.25 * std::sin(w * 3 * f) +
                        0.12 * std::sin(w * 5 * f);
    return body * (0.85 + 0.15 * std::sin(w * beat));
  });
}

}  // namespace audio::recipes
