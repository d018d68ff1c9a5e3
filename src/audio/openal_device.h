#pragma once
// The output device over OpenAL Soft: the default device, one buffer per synthesised sound, one
// source per voice, the listener, and the inverse-distance fall-off tuned to the scene.
#include <memory>
#include <string>
#include "audio/audio_device.h"
#include "audio/synth/sound_bank.h"

namespace audio {

// Silences OpenAL Soft's and ALSA's own console messages, so a missing device costs the player one
// line (the caller's) rather than a screenful. Sets the environment: call it on the main thread,
// before any other thread runs.
void QuietAudioLibraries();

// Opens the default output device and uploads the sounds; on failure returns null with the reason
// in `error`. May take a while: not for the main loop.
std::unique_ptr<AudioDevice> OpenOpenAlDevice(const SoundBank& sounds, int voices, std::string& error);

}  // namespace audio
