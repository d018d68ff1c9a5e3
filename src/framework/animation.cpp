/*
 * Advances property animations by fixed timer steps and writes each interpolated value into the
 * parent object. TAnimationClock turns elapsed seconds into TAnimator::Fire calls, which walk the
 * list of running animations and call ProcessTick on each. ProcessTick moves the time,
 * NormalizedTime turns it into progress, and the subclass's ProcessAnimation writes the value
 * through the TPropertyRef that PrepareStart looked up. Start and Stop keep running_ in step with
 * the animation's place in that list, which holds plain pointers.
 */
#include "framework/animation.h"

#include <algorithm>
#include <cmath>
#include "framework/control.h"
#include "framework/control3d.h"

TAnimation::TAnimation(TFmxObject* owner) : TFmxObject(owner) {}

// The animator's list does not own its entries, so a running animation must leave it before its
// memory goes.
TAnimation::~TAnimation() {
  if (running_) TAnimator::Default().Remove(this);
}

void TAnimation::SetEnabled(bool e) {
  if (e && !running_) Start();
  if (!e && running_) Stop();
  // Written last because Start and Stop set enabled_ too. When PrepareStart refuses, Enabled() is
  // still true while Running() is false.
  enabled_ = e;
}

bool TAnimation::ParentShown() const { return !Parent() || Parent()->IsShown(); }

double TAnimation::NormalizedTime() const {
  // A zero Duration counts as complete and avoids the division. With Duration 0.2 and time_ 0.05,
  // t is 0.25, or 0.75 when Inverse is set, and only then goes through the curve.
  double t = Duration > 0 ? std::clamp(time_ / Duration, 0.0, 1.0) : 1.0;
  if (Inverse) t = 1 - t;
  return InterpolateValue(t, Interpolation, AnimationType);
}

void TAnimation::Start() {
  if (running_) {
    TAnimator::Default().Remove(this);
    running_ = false;
  }
  if (!PrepareStart()) return;  // nothing to animate: the animation cannot start
  time_ = 0;
  reversing_ = false;
  delayLeft_ = Delay;
  running_ = true;
  enabled_ = true;
  TAnimator::Default().Add(this);
  // A zero step applies the starting value now instead of one firing later. With a delay left, the
  // value stays untouched until the delay has run out.
  if (delayLeft_ <= 0) ProcessTick(0, 0);
}

void TAnimation::Stop() {
  if (!running_) return;
  TAnimator::Default().Remove(this);
  running_ = false;
  enabled_ = false;
  // The end state: back at the start for an auto-reversing animation.
  time_ = AutoReverse ? 0 : Duration;
  // The end value is written even if the parent is hidden or a delay is still running, since this
  // bypasses ProcessTick.
  ProcessAnimation(NormalizedTime());
  if (OnFinish) OnFinish(this);
}

void TAnimation::StopAtCurrent() {
  if (!running_) return;
  TAnimator::Default().Remove(this);
  running_ = false;
  enabled_ = false;
  if (OnFinish) OnFinish(this);
}

void TAnimation::ProcessTick(double, double deltaTime) {
  if (!running_ || pause_) return;
  if (!ParentShown()) return;  // a hidden object's animations stand still
  if (delayLeft_ > 0) {
    delayLeft_ -= deltaTime;
    // A remainder this small is rounding left by repeated subtraction, and counts as elapsed.
    if (delayLeft_ > 1e-9) return;
    delayLeft_ = 0;
    // The tick that ends the delay spends no time on the run, so the first value applied is the
    // one at time 0.
    deltaTime = 0;
  }
  bool finished = false;
  if (!reversing_) {
    time_ += deltaTime;
    if (time_ >= Duration - 1e-6) {
      if (AutoReverse) {
        time_ = Duration;
        reversing_ = true;
      } else if (Loop) {
        // The overshoot carries into the next run: with Duration 0.025, the third tick reaches
        // 0.03 and wraps to about 0.005.
        time_ = Duration > 0 ? std::fmod(time_, double(Duration)) : 0;
      } else {
        time_ = Duration;
        finished = true;
      }
    }
  } else {
    time_ -= deltaTime;
    if (time_ <= 1e-6) {
      time_ = 0;
      if (Loop) reversing_ = false;
      else finished = true;
    }
  }
  ProcessAnimation(NormalizedTime());
  if (OnProcess) OnProcess(this);
  // OnProcess may have stopped the animation, and Stop raises OnFinish itself, so running_ is
  // tested again to avoid raising it twice.
  if (finished && running_) {
    TAnimator::Default().Remove(this);
    running_ = false;
    enabled_ = false;
    if (OnFinish) OnFinish(this);
  }
}

bool TFloatAnimation::PrepareStart() {
  prop_ = Parent() ? Parent()->GetProperty(PropertyName) : TPropertyRef{};
  if (!prop_) return false;
  // The kind is checked before reading, because the reference may hold a property of another type.
  if (StartFromCurrent && prop_.kind == TPropertyRef::Kind::Float) StartValue = prop_.getFloat();
  return true;
}

void TFloatAnimation::ProcessAnimation(double t) {
  // A property that is not a float (an integer Tag, say) is never written.
  if (prop_.kind != TPropertyRef::Kind::Float) return;
  prop_.setFloat(float(StartValue + (double(StopValue) - StartValue) * t));
}

bool TColorAnimation::PrepareStart() {
  prop_ = Parent() ? Parent()->GetProperty(PropertyName) : TPropertyRef{};
  if (!prop_) return false;
  if (StartFromCurrent && prop_.kind == TPropertyRef::Kind::Color) StartValue = prop_.getColor();
  return true;
}

void TColorAnimation::ProcessAnimation(double t) {
  if (prop_.kind != TPropertyRef::Kind::Color) return;
  prop_.setColor(InterpolateColor(StartValue, StopValue, float(t)));
}

bool TGradientAnimation::PrepareStart() {
  prop_ = Parent() ? Parent()->GetProperty(PropertyName) : TPropertyRef{};
  return bool(prop_);
}

void TGradientAnimation::ProcessAnimation(double t) {
  if (prop_.kind != TPropertyRef::Kind::Gradient) return;
  TGradient g = prop_.getGradient();
  // Only points present in all three gradients are blended; further points of the property keep
  // their colour and offset.
  const size_t n = std::min({g.Points.size(), StartValue.Points.size(), StopValue.Points.size()});
  for (size_t i = 0; i < n; ++i) {
    g.Points[i].Color = InterpolateColor(StartValue.Points[i].Color, StopValue.Points[i].Color, float(t));
    g.Points[i].Offset =
        float(StartValue.Points[i].Offset + (StopValue.Points[i].Offset - StartValue.Points[i].Offset) * t);
  }
  prop_.setGradient(g);
}

TAnimator& TAnimator::Default() {
  static TAnimator animator;
  return animator;
}

void TAnimator::Add(TAnimation* a) {
  if (std::find(running_.begin(), running_.end(), a) == running_.end()) running_.push_back(a);
}

void TAnimator::Remove(TAnimation* a) {
  auto it = std::find(running_.begin(), running_.end(), a);
  if (it == running_.end()) return;
  // During a firing the slot is cleared, not erased, so the walk's indices stay valid.
  if (firing_) *it = nullptr;
  else running_.erase(it);
}

void TAnimator::Fire() {
  if (paused_) return;
  ++firings_;
  // While this is set, Remove clears slots and DeferDelete only queues, so no entry shifts and no
  // queued object dies during the walk.
  firing_ = true;
  const size_t n = running_.size();  // animations started now wait for the next firing
  for (size_t i = 0; i < n && i < running_.size(); ++i)
    if (TAnimation* a = running_[i]) a->ProcessTick(0, kInterval);
  firing_ = false;
  // The cleared slots are dropped before the deletions, whose destructors may call Remove and now
  // erase directly.
  running_.erase(std::remove(running_.begin(), running_.end(), nullptr), running_.end());
  std::vector<TFmxObject*> del;
  // The queue is moved out first, because a destructor may call DeferDelete and change toDelete_
  // during the loop.
  del.swap(toDelete_);
  for (TFmxObject* o : del) delete o;
}

void TAnimator::DeferDelete(TFmxObject* o) {
  if (std::find(toDelete_.begin(), toDelete_.end(), o) == toDelete_.end()) toDelete_.push_back(o);
  if (!firing_) {
    std::vector<TFmxObject*> del;
    del.swap(toDelete_);
    for (TFmxObject* d : del) delete d;
  }
}

void TAnimator::Reset() {
  running_.clear();
  toDelete_.clear();
  firings_ = 0;
  paused_ = false;
}

void TAnimator::AnimateFloat(TFmxObject* target, const std::string& property, float value, float duration,
                             TAnimationType type, TInterpolationType interp) {
  if (!target) return;
  auto* a = new TFloatAnimation(nullptr);
  a->PropertyName = property;
  a->StartFromCurrent = true;
  a->StopValue = value;
  a->Duration = duration;
  a->AnimationType = type;
  a->Interpolation = interp;
  a->Stored = false;
  a->SetParent(target);
  a->OnFinish = [](TFmxObject* self) { TAnimator::Default().DeferDelete(self); };
  a->Start();
  if (!a->Running()) Default().DeferDelete(a);
}

int TAnimationClock::Advance(double seconds) {
  if (seconds < 0) seconds = 0;
  if (animator_.Paused()) {
    accumulated_ = 0;  // time spent paused is not caught up afterwards
    return 0;
  }
  // What is left below one interval is kept for the next call: 0.025 s fires twice and carries
  // 0.005 s. A stall of 1 s is cut to 0.25 s, giving 25 firings.
  accumulated_ = std::min(accumulated_ + seconds, kMaxCatchUp);
  int fired = 0;
  while (accumulated_ >= TAnimator::kInterval - 1e-12) {
    accumulated_ -= TAnimator::kInterval;
    animator_.Fire();
    ++fired;
  }
  return fired;
}
