#pragma once
// The sound of a windowed game: makes the sounds and opens the output device on a thread of its
// own, so start-up and the main loop never wait for either, then hands the device to the engine.
// Until then, and for good if there is no device, the game is silent; failing to get a device
// costs one line on the report.
#include <functional>
#include <memory>
#include <string>
#include "audio/sound_engine.h"

namespace audio {

class AudioSystem {
 public:
  using Report = std::function<void(const std::string&)>;
  // `report` receives the one line said when there is no device or it goes away.
  AudioSystem(const VolumeSettings& volumes, Report report);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  SoundEngine& Engine() { return engine_; }
  // Starts the thread that makes the sounds and opens the device (once; later calls do nothing).
  void Start();
  // Once a frame: takes the device over when the thread has it ready, then runs the engine.
  void Frame(const game::SoundView& view, double now);
  // True once the thread has finished, with or without a device.
  bool Ready() const { return taken_; }

 private:
  struct Opening;
  std::shared_ptr<Opening> opening_;
  SoundEngine engine_;
  Report report_;
  bool taken_ = false;
  bool started_ = false;
};

}  // namespace audio
