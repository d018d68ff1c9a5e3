// The musical sounds: the four bonus chimes, the warning beep, the two jingles, the pad, the
// menu ticks.
#include <cmath>
#include <vector>
#include "audio/synth/dsp.h"
#include "audio/synth/recipes.h"

namespace audio::recipes {

using namespace dsp;

namespace {

// Equal-tempered pitch of a MIDI note.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A plucked bell-like note: a sine with a softer octave and fifth, quick attack, long fall.
Samples Bell(double hz, double seconds, double decay) {
  Phase a, b, c;
  return Render(seconds, [&](double t) {
    const double v = Sine(a.Step(hz)) + 0.3 * Sine(b.Step(2 * hz)) + 0.12 * Sine(c.Step(3 * hz)) * Decay(t, decay / 3);
    return v * Attack(t, 0.004) * Decay(t, decay);
  });
}

// A brassy note: a filtered saw with a soft attack, for the jingles.
Samples Brass(double hz, double seconds) {
  Phase p, q;
  LowPass lp;
  return Render(seconds, [&](double t) {
    const double v = Saw(p.Step(hz)) + 0.6 * Saw(q.Step(hz * 1.004));
    const double env = Attack(t, 0.02) * (0.7 + 0.3 * Decay(t, 0.15)) * (t > seconds - 0.08 ? (seconds - t) / 0.08 : 1);
    return lp.Step(v, 900 + 2200 * Decay(t, 0.25)) * env;
  });
}

// Notes one after the other: (MIDI note, start in seconds, length) through `voice`.
struct Step {
  int midi;
  double at, length;
};
template <class Voice>
Samples Sequence(const std::vector<Step>& steps, Voice voice) {
  Samples out;
  for (const Step& s : steps) MixInto(out, voice(Note(s.midi), s.length), Frames(s.at), 1.f);
  return out;
}

}  // namespace

// Shield: a bright rising major triad.
Samples BonusShield() {
  return Sequence({{76, 0, 0.4}, {80, 0.07, 0.4}, {83, 0.14, 0.45}},
                  [](double hz, double len) { return Bell(hz, len, 0.15); });
}

// Ammunition: a mechanical double click, then a short low chime.
Samples BonusAmmunition() {
  Noise n(67);
  BandPass bp;
  Samples clicks = Render(0.5, [&](double t) {
    const double c1 = t < 0.012 ? Decay(t, 0.003) : 0;
    const double c2 = t > 0.09 && t < 0.102 ? Decay(t - 0.09, 0.003) : 0;
    return bp.Step(n.Next() * (c1 + c2), 3000, 3) * 3;
  });
  MixInto(clicks, Bell(Note(57), 0.32, 0.1), Frames(0.16), 0.8f);
  return clicks;
}

// Range: a whoosh that opens up, under a tone gliding up an octave.
Samples BonusRange() {
  Noise n(71);
  BandPass bp;
  Phase p;
  return Render(0.45, [&](double t) {
    const double whoosh = bp.Step(n.Next(), Glide(t, 0.4, 500, 5000), 3) * std::sin(kTwoPi * 0.5 * t / 0.45);
    const double tone = Triangle(p.Step(Glide(t, 0.35, Note(67), Note(79)))) * Attack(t, 0.02) * Decay(t, 0.2);
    return 0.7 * whoosh + 0.6 * tone;
  });
}

// Power: a rising power chord (root, fifth, octave) on a square-ish, filtered voice.
Samples BonusPower() {
  auto voice = [](double hz, double len) {
    Phase a, b;
    LowPass lp;
    return Render(len, [&](double t) {
      const double v = std::tanh(2.5 * Sine(a.Step(hz))) + 0.5 * std::tanh(2.5 * Sine(b.Step(hz * 1.5)));
      return lp.Step(v, 2500) * Attack(t, 0.005) * Decay(t, 0.12);
    });
  };
  return Sequence({{45, 0, 0.3}, {52, 0.08, 0.3}, {57, 0.16, 0.35}}, voice);
}

// One beep of the warning: a clear two-tone blip.
Samples Warning() {
  Phase p;
  return Render(0.16, [&](double t) {
    const double hz = t < 0.08 ? 988 : 784;
    return Triangle(p.Step(hz));
  });
}

// Victory: a fanfare climbing a major arpeggio to a held chord.
Samples Victory() {
  return Sequence({{60, 0, 0.2}, {64, 0.15, 0.2}, {67, 0.3, 0.2}, {72, 0.45, 1.1}, {64, 0.45, 1.1}, {67, 0.45, 1.1}},
                  [](double hz, double len) { return Brass(hz, len); });
}

// Defeat: a slow falling minor line that settles low.
Samples Defeat() {
  return Sequence({{67, 0, 0.45}, {63, 0.4, 0.45}, {60, 0.8, 0.45}, {55, 1.2, 0.9}, {48, 1.2, 0.9}},
                  [](double hz, double len) { return Brass(hz, len); });
}

// The pad: a soft chord of slightly detuned pairs swelling at different slow rates. Every partial
// and every swell makes a whole number of cycles in the loop, so it loops seamlessly.
Samples AmbientPad(double loopSeconds) {
  auto whole = [loopSeconds](double hz) { return std::round(hz * loopSeconds) / loopSeconds; };
  struct Partial {
    double hz, swell, level;
  };
  std::vector<Partial> partials;
  int k = 1;
  for (int midi : {45, 52, 57, 60, 64}) {
    const double hz = Note(midi);
    partials.push_back({whole(hz), whole(k / loopSeconds), 1.0 / k});
    partials.push_back({whole(hz * 1.003 + 1 / loopSeconds), whole((k + 1) / loopSeconds), 0.8 / k});
    ++k;
  }
  // Each partial and its swell turn as unit phasors, rotated once a sample (a few multiplications
  // instead of two sines; renormalised now and then so rounding cannot make them grow).
  struct Rotor {
    double c = 1, s = 0, dc, ds;
    explicit Rotor(double hz) : dc(std::cos(kTwoPi * hz / kSampleRate)), ds(std::sin(kTwoPi * hz / kSampleRate)) {}
    void Turn() {
      const double nc = c * dc - s * ds;
      s = s * dc + c * ds;
      c = nc;
    }
    void Renormalise() {
      const double k = 1 / std::sqrt(c * c + s * s);
      c *= k;
      s *= k;
    }
  };
  std::vector<Rotor> tones, swells;
  for (const Partial& p : partials) {
    tones.emplace_back(p.hz);
    swells.emplace_back(p.swell);
  }
  Samples out(Frames(loopSeconds));
  for (size_t i = 0; i < out.size(); ++i) {
    double v = 0;
    for (size_t k = 0; k < partials.size(); ++k) {
      v += partials[k].level * tones[k].s * (0.6 + 0.4 * swells[k].s);
      tones[k].Turn();
      swells[k].Turn();
      if (i % 4096 == 4095) {
        tones[k].Renormalise();
        swells[k].Renormalise();
      }
    }
    out[i] = float(v);
  }
  return out;
}

// The pointer enters a button: a tiny high tick.
Samples MenuHover() {
  Phase p;
  return Render(0.035, [&](double t) { return Sine(p.Step(2600)) * Decay(t, 0.008); });
}

// A click: a lower, firmer tick with a touch of noise.
Samples MenuClick() {
  Phase p;
  Noise n(89);
  LowPass lp;
  return Render(0.07, [&](double t) {
    return (Sine(p.Step(Glide(t, 0.03, 1500, 900))) + 0.5 * lp.Step(n.Next(), 4000)) * Decay(t, 0.015);
  });
}

}  // namespace audio::recipes
