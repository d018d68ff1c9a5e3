#include "audio/audio_system.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>
#include "audio/openal_device.h"
#include "audio/synth/sound_bank.h"

namespace audio {

// What the opening thread hands over; shared, so a thread still stuck in a driver when the game
// closes can be left behind safely.
struct AudioSystem::Opening {
  std::mutex mutex;
  std::condition_variable finished;
  std::unique_ptr<AudioDevice> device;
  std::string error;
  std::atomic<bool> done{false};
  std::thread thread;
};

AudioSystem::AudioSystem(const VolumeSettings& volumes, Report report)
    : opening_(std::make_shared<Opening>()), engine_(std::random_device{}()), report_(std::move(report)) {
  engine_.SetVolumes(volumes);
  engine_.SetReport(report_);
}

void AudioSystem::Start() {
  if (started_) return;
  started_ = true;
  QuietAudioLibraries();
  opening_->thread = std::thread([o = opening_] {
    const SoundBank sounds = SynthesiseAll();
    std::string error;
    std::unique_ptr<AudioDevice> device = OpenOpenAlDevice(sounds, kDeviceVoices, error);
    std::lock_guard<std::mutex> lock(o->mutex);
    o->device = std::move(device);
    o->error = error;
    o->done = true;
    o->finished.notify_all();
  });
}

AudioSystem::~AudioSystem() {
  if (!opening_->thread.joinable()) return;
  // A short run (a screenshot) may end while the device is still opening: it is let finish, so the
  // audio library is not torn down under it. A thread stuck in a driver is left behind after a
  // while: the game must be able to close.
  bool done = false;
  {
    std::unique_lock<std::mutex> lock(opening_->mutex);
    done = opening_->finished.wait_for(lock, std::chrono::seconds(3), [this] { return opening_->done.load(); });
  }
  if (done) opening_->thread.join();
  else opening_->thread.detach();
}

void AudioSystem::Frame(const game::SoundView& view, double now) {
  if (!taken_ && opening_->done) {
    std::unique_ptr<AudioDevice> device;
    std::string error;
    {
      std::lock_guard<std::mutex> lock(opening_->mutex);
      device = std::move(opening_->device);
      error = opening_->error;
    }
    opening_->thread.join();
    taken_ = true;
    if (device) engine_.Attach(std::move(device));
    else if (report_) report_(error + "; the game plays on without sound");
  }
  engine_.Frame(view, now);
}

}  // namespace audio
