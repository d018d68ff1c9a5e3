#include "audio/sound_engine.h"

#include <cmath>

namespace audio {

namespace {

// Loudness of the loops and the interface, before the volumes.
constexpr float kHumGain = 0.35f, kPadGain = 0.45f, kWarningGain = 0.6f, kInterfaceGain = 0.5f;
// The scrape stops this long after the last tick of contact (ticks come every 10 ms).
constexpr double kScrapeHold = 0.1;

float Distance(TPoint3D a, TPoint3D b) { return float((a - b).Length()); }

}  // namespace

SoundEngine::SoundEngine(uint32_t pitchSeed) : pitchRandom_(pitchSeed) {}

void SoundEngine::Attach(std::unique_ptr<AudioDevice> device) {
  device_ = std::move(device);
  if (device_) device_->SetMasterGain(MasterGain(volumes_));
}

void SoundEngine::OnGameEvent(const game::GameEvent& e) {
  if (e.kind == game::EventKind::ShipTouchingSaucer) {
    touched_ = true;
    touchAt_ = e.position;
    return;
  }
  if (e.kind == game::EventKind::GameStarted) warningRed_ = false;
  if (auto r = VoiceFor(e)) queued_.push_back(*r);
}

void SoundEngine::PlayInterface(SoundId sound) { queued_.push_back({sound, false, {}, kInterfaceGain, 0}); }

void SoundEngine::SetVolumes(const VolumeSettings& v) {
  volumes_ = v;
  if (device_) device_->SetMasterGain(MasterGain(volumes_));
}

void SoundEngine::SetMuted(bool muted) {
  VolumeSettings v = volumes_;
  v.muted = muted;
  SetVolumes(v);
}

VoiceParams SoundEngine::ParamsFor(const VoiceRequest& r, float pitch) const {
  VoiceParams p;
  p.placed = r.placed;
  p.position = r.position;
  p.gain = r.gain * VolumeGain(volumes_.effects);
  p.pitch = pitch;
  return p;
}

void SoundEngine::Start(const VoiceRequest& r) {
  const float loudness = r.gain * (r.placed ? DistanceGain(Distance(r.position, listener_.position)) : 1.f);
  const int voice = pool_.Acquire(loudness);
  if (voice < 0) return;  // quieter than everything playing under the cap
  float pitch = 1;
  if (r.pitchSpread > 0) pitch = std::uniform_real_distribution<float>(1 - r.pitchSpread, 1 + r.pitchSpread)(pitchRandom_);
  device_->Play(voice, r.sound, ParamsFor(r, pitch));
  if (trace_) trace_(r.sound, device_->ClockSeconds());
}

void SoundEngine::Frame(const game::SoundView& view, double now) {
  if (device_ && !device_->Connected()) DropDevice("the audio device went away; the game plays on without sound");
  if (!device_) {
    // Nothing is kept for later: a sound heard late is worse than none.
    queued_.clear();
    touched_ = false;
    return;
  }
  // The game paused: every voice is held where it is (the engine hum, the scrape, the music, a
  // burst's tail) and the loops are left alone until it resumes, so nothing plays on meanwhile.
  if (view.paused != paused_) {
    paused_ = view.paused;
    device_->SetPaused(paused_);
  }
  if (paused_) {
    for (const VoiceRequest& r : queued_) Start(r);  // the interface's ticks (the click that resumes)
    queued_.clear();
    touched_ = false;
    return;
  }
  listener_ = {view.position, view.forward, view.up};
  device_->SetListener(listener_);
  for (int v = 0; v < kPooledVoices; ++v)
    if (pool_.Busy(v) && !device_->Playing(v)) pool_.Release(v);

  // The warning beeps each time the dashboard text turns red.
  const bool red = view.inSpace && view.warningRed;
  if (red && !warningRed_) queued_.push_back({SoundId::Warning, false, {}, kWarningGain, 0});
  warningRed_ = red;

  for (const VoiceRequest& r : queued_) Start(r);
  queued_.clear();
  KeepLoops(view, now);
}

void SoundEngine::KeepLoops(const game::SoundView& view, double now) {
  const float effects = VolumeGain(volumes_.effects);
  // Engine hum: silent when the ship stands still or the menu shows; higher and louder with speed.
  if (view.inSpace && view.speed > 0 && effects > 0) {
    VoiceParams p;
    p.gain = kHumGain * effects * view.speed;  // fades out as the ship slows
    p.pitch = 0.7f + 0.8f * view.speed;
    p.loop = true;
    if (humming_) device_->Adjust(kHumVoice, p);
    else device_->Play(kHumVoice, SoundId::EngineHum, p);
    humming_ = true;
  } else if (humming_) {
    device_->Stop(kHumVoice);
    humming_ = false;
  }

  // Scrape: one loop while contact lasts, at the saucer.
  if (touched_ && view.inSpace) lastTouch_ = now;
  touched_ = false;
  if (lastTouch_ >= 0 && now - lastTouch_ <= kScrapeHold && view.inSpace && effects > 0) {
    VoiceParams p;
    p.placed = true;
    p.position = touchAt_;
    p.gain = 0.7f * effects;
    p.loop = true;
    if (scraping_) device_->Adjust(kScrapeVoice, p);
    else device_->Play(kScrapeVoice, SoundId::Scrape, p);
    if (!scraping_ && trace_) trace_(SoundId::Scrape, device_->ClockSeconds());
    scraping_ = true;
  } else if (scraping_) {
    device_->Stop(kScrapeVoice);
    scraping_ = false;
  }

  // The pad, under the menu and the game alike, at the music volume.
  const float music = VolumeGain(volumes_.music);
  if (music > 0) {
    VoiceParams p;
    p.gain = kPadGain * music;
    p.loop = true;
    if (padPlaying_) device_->Adjust(kPadVoice, p);
    else device_->Play(kPadVoice, SoundId::AmbientPad, p);
    padPlaying_ = true;
  } else if (padPlaying_) {
    device_->Stop(kPadVoice);
    padPlaying_ = false;
  }
}

void SoundEngine::DropDevice(const std::string& why) {
  device_.reset();
  for (int v = 0; v < kPooledVoices; ++v) pool_.Release(v);
  scraping_ = humming_ = padPlaying_ = false;
  paused_ = false;
  if (report_) report_(why);
}

}  // namespace audio
