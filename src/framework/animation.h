#pragma once
// Property animations and the animation timer that drives them.
//
// An animation is a child of the object it animates and names the property by path. Every firing
// of the animation timer (TAnimator::Fire, every 10 ms of the loop's clock) advances each running
// animation once by 10 ms and raises its OnProcess. Nothing here reads the wall clock.
#include <functional>
#include <string>
#include <vector>
#include "framework/brush.h"
#include "framework/object.h"

enum class TInterpolationType { Linear, Quadratic, Cubic, Quartic, Quintic, Sinusoidal, Exponential, Circular,
                                Elastic, Back, Bounce };
enum class TAnimationType { In, Out, InOut };

// Maps linear progress t (0..1) through an interpolation curve (the easing functions of Penner).
double InterpolateValue(double t, TInterpolationType kind, TAnimationType type);

class TAnimation : public TFmxObject {
 public:
  explicit TAnimation(TFmxObject* owner = nullptr);
  ~TAnimation() override;

  float Duration = 0.2f;   // seconds per run (one way)
  float Delay = 0;         // seconds before the first run
  bool Loop = false;
  bool AutoReverse = false;
  bool Inverse = false;    // runs from the stop value to the start value
  TInterpolationType Interpolation = TInterpolationType::Linear;
  TAnimationType AnimationType = TAnimationType::In;
  std::function<void(TFmxObject*)> OnProcess;
  std::function<void(TFmxObject*)> OnFinish;

  bool Running() const { return running_; }
  bool Enabled() const { return enabled_; }
  // Enabling starts the animation; disabling stops it.
  void SetEnabled(bool e);
  // Starts from the beginning (restarts a running one). Starting processes the first step at once
  // (OnProcess is raised). An animation whose property is missing does not start.
  virtual void Start();
  // Stops, jumping to the end state (the start state for an auto-reversing one). No OnProcess.
  virtual void Stop();
  // Stops where it stands.
  void StopAtCurrent();
  // Advances by deltaTime seconds and applies the value (the timer's step is 0.01 s).
  void ProcessTick(double time, double deltaTime);
  // Current linear time within the run, seconds.
  double CurrentTime() const { return time_; }
  // Progress after interpolation (0..1), as last applied.
  double NormalizedTime() const;

 protected:
  // Writes the animated value for progress t (already interpolated).
  virtual void ProcessAnimation(double t) = 0;
  // Called by Start before the first step: look up the property; false when it is missing.
  virtual bool PrepareStart() { return true; }
  // Whether the parent is shown (a hidden parent control or node freezes the animation).
  bool ParentShown() const;

 private:
  bool running_ = false, enabled_ = false, pause_ = false;
  double time_ = 0, delayLeft_ = 0;
  bool reversing_ = false;
};

// Animates one float property from StartValue to StopValue. A property that exists but is not a
// float is never written; the animation still runs and raises OnProcess.
class TFloatAnimation : public TAnimation {
 public:
  using TAnimation::TAnimation;
  std::string PropertyName;
  float StartValue = 0, StopValue = 0;
  bool StartFromCurrent = false;
 protected:
  bool PrepareStart() override;
  void ProcessAnimation(double t) override;
 private:
  TPropertyRef prop_;
};

class TColorAnimation : public TAnimation {
 public:
  using TAnimation::TAnimation;
  std::string PropertyName;
  TAlphaColor StartValue = TAlphaColors::Black, StopValue = TAlphaColors::White;
  bool StartFromCurrent = false;
 protected:
  bool PrepareStart() override;
  void ProcessAnimation(double t) override;
 private:
  TPropertyRef prop_;
};

class TGradientAnimation : public TAnimation {
 public:
  using TAnimation::TAnimation;
  std::string PropertyName;
  TGradient StartValue, StopValue;  // same number of points; colours and offsets are blended
 protected:
  bool PrepareStart() override;
  void ProcessAnimation(double t) override;
 private:
  TPropertyRef prop_;
};

// The animation timer: the list of running animations and the firings that advance them.
class TAnimator {
 public:
  static constexpr double kInterval = 0.010;  // seconds between firings
  static TAnimator& Default();
  // One timer event: every running animation advances by kInterval, in the order they started.
  // Animations started during a firing are first advanced by the next one.
  void Fire();
  uint64_t Firings() const { return firings_; }
  // While paused a firing does nothing at all and is not counted: every animation stands still, and
  // a recording counts no firings for the paused stretch.
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }
  size_t RunningCount() const { return running_.size(); }
  // Animates `target`'s float property from its current value to `value` over `duration` seconds,
  // with a temporary animation that frees itself at the end. Returns at once.
  static void AnimateFloat(TFmxObject* target, const std::string& property, float value, float duration = 0.2f,
                           TAnimationType type = TAnimationType::In,
                           TInterpolationType interp = TInterpolationType::Linear);
  // Forgets every animation and ends a pause (tests).
  void Reset();

  void Add(TAnimation* a);
  void Remove(TAnimation* a);
  // Frees `o` after the current firing (or at once when none runs).
  void DeferDelete(TFmxObject* o);

 private:
  std::vector<TAnimation*> running_;
  std::vector<TFmxObject*> toDelete_;
  bool firing_ = false;
  bool paused_ = false;
  uint64_t firings_ = 0;
};

// The loop's clock: turns elapsed real time into timer firings every 10 ms, with catch-up capped at
// a quarter of a second so a slow frame never makes the game race.
class TAnimationClock {
 public:
  explicit TAnimationClock(TAnimator& a = TAnimator::Default()) : animator_(a) {}
  // Adds elapsed seconds; returns the number of firings made.
  int Advance(double seconds);
  static constexpr double kMaxCatchUp = 0.25;
 private:
  TAnimator& animator_;
  double accumulated_ = 0;
};
