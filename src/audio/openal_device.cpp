/*
 * Plays the game's synthesised sounds through OpenAL. Opening goes in steps: device, context,
 * making the context current, then an object that takes over both handles, looks up the device
 * clock and uploads the sounds. After that a voice number picks a source and a SoundId picks a
 * buffer, both by plain index. The al calls name no context and act on the current one, so they
 * work only between a successful open and the destructor. Browser builds leave out ALSA, the
 * disconnect check and the clock.
 */
#include "audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#include <alsa/asoundlib.h>
#endif
#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdlib>
#include <vector>
#include "audio/event_sounds.h"

namespace audio {

namespace {

#ifndef __EMSCRIPTEN__
// ALSA prints its own complaints (no card, unknown PCM) on stderr; the game says one line instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

class OpenAlDevice : public AudioDevice {
 public:
  OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  ~OpenAlDevice() override {
    // Sources go first, because OpenAL refuses to delete a buffer still attached to a source. The
    // context must still be current here, and is released before it is destroyed.
    if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
    if (!buffers_.empty()) alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  bool Setup(const SoundBank& sounds, int voices, std::string& error) {
    // Clears any older error. OpenAL keeps the first error until it is read, so the single check
    // at the end covers the whole setup.
    alGetError();
    buffers_.resize(sounds.size());
    alGenBuffers(ALsizei(buffers_.size()), buffers_.data());
    std::vector<int16_t> pcm;
    // Buffer i holds sounds[i], and Play indexes by SoundId, so the bank must be in SoundId order.
    for (size_t i = 0; i < sounds.size(); ++i) {
      const std::vector<float>& s = sounds[i].samples;
      pcm.resize(s.size());
      // Samples are clamped before scaling, so a loud one cannot overflow 16 bits: 1.5 becomes
      // 32767, and 0.5 becomes 16383.
      std::transform(s.begin(), s.end(), pcm.begin(),
                     [](float v) { return int16_t(std::clamp(v, -1.f, 1.f) * 32767.f); });
      // The format is mono because OpenAL places only mono buffers in 3D. The data is copied, so
      // pcm can be reused for the next sound.
      alBufferData(buffers_[i], AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)), kSampleRate);
    }
    sources_.resize(size_t(voices));
    alGenSources(ALsizei(sources_.size()), sources_.data());
    // Same curve as DistanceGain: full gain up to 4 units, 4 / (4 + 1.2 * 18.5), about 0.15, at
    // 22.5, and no further drop past 75.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (ALuint s : sources_) {
      alSourcef(s, AL_REFERENCE_DISTANCE, kReferenceDistance);
      alSourcef(s, AL_ROLLOFF_FACTOR, kRolloff);
      alSourcef(s, AL_MAX_DISTANCE, kMaxDistance);
    }
    if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
      error = std::string("the sounds could not be loaded (") + alGetString(e) + ")";
      return false;
    }
    return true;
  }

  int VoiceCount() const override { return int(sources_.size()); }

  void SetListener(const ListenerPose& pose) override {
    alListener3f(AL_POSITION, pose.position.X, pose.position.Y, pose.position.Z);
    const std::array<ALfloat, 6> orientation{pose.forward.X, pose.forward.Y, pose.forward.Z,
                                             pose.up.X,      pose.up.Y,      pose.up.Z};
    alListenerfv(AL_ORIENTATION, orientation.data());
  }

  void SetMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

  void Play(int voice, SoundId sound, const VoiceParams& p) override {
    const ALuint s = sources_[size_t(voice)];
    // A source that is playing or paused rejects a new buffer, so it is stopped first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, ALint(buffers_[size_t(sound)]));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // Set before the start, so the first samples already have the right gain, pitch and place.
    Adjust(voice, p);
    alSourcePlay(s);
  }

  // Leaves p.loop alone: looping is set only by Play.
  void Adjust(int voice, const VoiceParams& p) override {
    const ALuint s = sources_[size_t(voice)];
    // A sound of the ship or the interface sits on the listener: relative, at its origin.
    alSourcei(s, AL_SOURCE_RELATIVE, p.placed ? AL_FALSE : AL_TRUE);
    if (p.placed) alSource3f(s, AL_POSITION, p.position.X, p.position.Y, p.position.Z);
    else alSource3f(s, AL_POSITION, 0, 0, 0);
    // OpenAL applies the distance fall-off on top of this, so the caller's gain must not include
    // it.
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, p.pitch);
  }

  void Stop(int voice) override { alSourceStop(sources_[size_t(voice)]); }

  bool Playing(int voice) const override {
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[size_t(voice)], AL_SOURCE_STATE, &state);
    // Paused counts as playing; otherwise the engine would take a held voice for a finished one
    // and release it.
    return state == AL_PLAYING || state == AL_PAUSED;
  }

  void SetPaused(bool paused) override {
    for (const ALuint s : sources_) {
      ALint state = AL_STOPPED;
      alGetSourcei(s, AL_SOURCE_STATE, &state);
      // Stopped sources are skipped both ways, since alSourcePlay would restart them from the
      // beginning; on a paused one it continues.
      if (paused && state == AL_PLAYING) alSourcePause(s);
      else if (!paused && state == AL_PAUSED) alSourcePlay(s);
    }
  }

  bool Connected() const override {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's sound output does not go away under the page
#else
    ALCint connected = ALC_TRUE;
    // Without the extension the value stays ALC_TRUE, so the device counts as connected.
    if (alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
#endif
  }

  double ClockSeconds() const override {
#ifdef __EMSCRIPTEN__
    return 0;  // the browser's OpenAL has no device clock
#else
    if (!clock_) return 0;
    ALCint64SOFT ns = 0;
    clock_(device_, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
    // The clock counts nanoseconds: 1,500,000,000 gives 1.5.
    return double(ns) * 1e-9;
#endif
  }

  void FindClock() {
#ifndef __EMSCRIPTEN__
    if (alcIsExtensionPresent(device_, "ALC_SOFT_device_clock"))
      clock_ = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device_, "alcGetInteger64vSOFT"));
#endif
  }

 private:
  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<ALuint> buffers_, sources_;
#ifndef __EMSCRIPTEN__
  LPALCGETINTEGER64VSOFT clock_ = nullptr;
#endif
};

}  // namespace

void QuietAudioLibraries() {
#ifndef __EMSCRIPTEN__
  // OpenAL Soft's log goes to stderr unless asked otherwise; a player's own setting wins.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  snd_lib_error_set_handler(QuietAlsa);
#endif
}

std::unique_ptr<AudioDevice> OpenOpenAlDevice(const SoundBank& sounds, int voices, std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no audio device could be opened";
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // The browser's OpenAL mixes through Web Audio and refuses a mixing rate: no attributes.
  ALCcontext* context = alcCreateContext(device, nullptr);
#else
  // Mixing in 20 ms steps keeps a sound's delay short.
  const std::array<ALCint, 3> attributes{ALC_REFRESH, 50, 0};
  // Attributes are key and value pairs closed by a 0; 50 updates a second gives the 20 ms step.
  ALCcontext* context = alcCreateContext(device, attributes.data());
#endif
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "the audio device could not be set up";
    return nullptr;
  }
  auto d = std::make_unique<OpenAlDevice>(device, context);
  d->FindClock();
  // Setup has filled in the error, and destroying d frees the sources, buffers, context and
  // device.
  if (!d->Setup(sounds, voices, error)) return nullptr;
  return d;
}

}  // namespace audio
