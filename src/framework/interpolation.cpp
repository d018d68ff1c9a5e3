// Easing curves: progress 0..1 in, eased progress out (Robert Penner's equations).
#include <cmath>
#include <numbers>
#include "framework/animation.h"

namespace {

using std::numbers::pi;

// Each curve as its "in" form; out and in-out are derived from it.
double EaseIn(double t, TInterpolationType k) {
  switch (k) {
    case TInterpolationType::Linear: return t;
    case TInterpolationType::Quadratic: return t * t;
    case TInterpolationType::Cubic: return t * t * t;
    case TInterpolationType::Quartic: return t * t * t * t;
    case TInterpolationType::Quintic: return t * t * t * t * t;
    case TInterpolationType::Sinusoidal: return 1 - std::cos(t * pi / 2);
    // The formula gives 2^-10, about 0.001, at t = 0; the test makes the curve start at exactly 0.
    case TInterpolationType::Exponential: return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
    case TInterpolationType::Circular: return 1 - std::sqrt(std::max(0.0, 1 - t * t));
    case TInterpolationType::Elastic: {
      if (t <= 0 || t >= 1) return t;
      // The shift s is a quarter of the period p, so at t = 1 the sine is -1 and the curve arrives
      // at 1.
      const double p = 0.3, s = p / 4;
      const double u = t - 1;
      return -(std::pow(2, 10 * u) * std::sin((u - s) * (2 * pi) / p));
    }
    case TInterpolationType::Back: {
      const double s = 1.70158;
      // Dips below 0 before rising: t = 0.5 gives about -0.088, so results can leave 0..1.
      return t * t * ((s + 1) * t - s);
    }
    case TInterpolationType::Bounce: {
      // In = mirror of the out-bounce.
      double u = 1 - t, r;
      // Four parabolas, chosen by u. For t = 0.5, u = 0.5 falls in the second: r = 0.7656 and the
      // result is 0.2344.
      if (u < 1 / 2.75) r = 7.5625 * u * u;
      else if (u < 2 / 2.75) { u -= 1.5 / 2.75; r = 7.5625 * u * u + 0.75; }
      else if (u < 2.5 / 2.75) { u -= 2.25 / 2.75; r = 7.5625 * u * u + 0.9375; }
      else { u -= 2.625 / 2.75; r = 7.5625 * u * u + 0.984375; }
      return 1 - r;
    }
  }
  return t;
}

}  // namespace

double InterpolateValue(double t, TInterpolationType kind, TAnimationType type) {
  t = std::clamp(t, 0.0, 1.0);
  switch (type) {
    case TAnimationType::In: return EaseIn(t, kind);
    // The in curve turned half around: quadratic at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    case TAnimationType::Out: return 1 - EaseIn(1 - t, kind);
    case TAnimationType::InOut:
      // Two half-size curves meeting at 0.5: quadratic gives 0.125 at t = 0.25 and 0.875 at t =
      // 0.75.
      return t < 0.5 ? EaseIn(t * 2, kind) / 2 : 0.5 + (1 - EaseIn((1 - t) * 2, kind)) / 2;
  }
  return t;
}
