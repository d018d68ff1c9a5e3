// Measures the sound through OpenAL Soft's wave backend, which mixes in real time into a WAV file
// as a sound card would play it:
//  - latency: from the tick that raises an event to the first sample of its sound in the file;
//  - CPU: the whole process's CPU time (the mixer thread included) per second of busy play, with
//    20 voices placed around the listener, against the same time with nothing playing.
// Prints figures; never fails a build. Usage: audio_bench [DIR] (the WAV goes there, default /tmp).
#include <sys/resource.h>
#include <sys/stat.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include "audio/openal_device.h"
#include "audio/sound_engine.h"
#include "audio/synth/sound_bank.h"
#include "wav_samples.h"

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void SleepUntil(double t) {
  const double d = t - Now();
  if (d > 0) std::this_thread::sleep_for(std::chrono::duration<double>(d));
}

game::GameEvent Event(game::EventKind kind, TPoint3D where = {}) {
  game::GameEvent e;
  e.kind = kind;
  e.position = where;
  return e;
}

// Bytes written to the file so far.
long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? long(st.st_size) : 0;
}

// Where the samples start in a WAV file being written (its header is written first).
long DataOffset(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> head(256);
  in.read(head.data(), std::streamsize(head.size()));
  for (size_t i = 12; i + 8 <= size_t(in.gcount()); ++i)
    if (std::string(&head[i], 4) == "data") return long(i + 8);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "/tmp";
  const std::string wav = dir + "/tavrin_audio_bench.wav", conf = dir + "/tavrin_audio_bench.conf";
  std::ofstream(conf) << "[general]\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n[wave]\nfile = " << wav
                      << "\n";
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  audio::QuietAudioLibraries();

  double t = Now();
  const audio::SoundBank bank = audio::SynthesiseAll();
  const double synthMs = (Now() - t) * 1000;
  std::string error;
  t = Now();
  auto device = audio::OpenOpenAlDevice(bank, audio::kDeviceVoices, error);
  const double openMs = (Now() - t) * 1000;
  if (!device) {
    std::fprintf(stderr, "audio_bench: %s\n", error.c_str());
    return 1;
  }
  audio::AudioDevice* raw = device.get();
  std::printf("synthesis of every sound: %.1f ms (wall)\nopening the wave device and uploading: %.1f ms\n", synthMs, openMs);

  audio::SoundEngine engine(1);
  engine.SetVolumes({.effects = 100, .music = 0, .muted = false});
  engine.Attach(std::move(device));
  std::vector<double> playedAt;  // device clock at each shot's start
  engine.SetTrace([&](audio::SoundId id, double clock) {
    if (id == audio::SoundId::PlayerShot) playedAt.push_back(clock);
  });
  const game::SoundView view{.inSpace = true};
  const double frame = 1.0 / 60;

  // Latency: a shot every half second, raised by a "tick" and played in the same loop iteration,
  // as the window's loop does right after its clock.
  // The device clock when the tick raised the shot: the position in the file the mixer has reached.
  // The wave backend mixes in steps as real time passes, so what is started now lands at that
  // position or later; on a sound card, the card's own buffer comes on top (ALC_DEVICE_LATENCY_SOFT).
  std::vector<double> tickClock;
  // Also in real time: from the tick until the file holds the shot's first 2 ms (an upper bound:
  // the writer's stdio buffer holds back up to 4 KB, about 23 ms of stereo 16-bit sound).
  std::vector<double> writtenAfter;
  const long data = DataOffset(wav);
  const long frameBytes = 4;  // stereo, 16-bit, as the configuration asks
  double next = Now();
  for (int i = 0; i < 12 * 30; ++i) {
    if (i % 30 == 10) {
      const double tick = Now();
      const double clock = raw->ClockSeconds();
      tickClock.push_back(clock);
      engine.OnGameEvent(Event(game::EventKind::PlayerFired));
      engine.Frame(view, Now());
      const long needed = data + long((clock + 0.002) * 44100) * frameBytes;
      while (data > 0 && FileSize(wav) < needed && Now() - tick < 0.5)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      writtenAfter.push_back(Now() - tick);
    } else {
      engine.Frame(view, Now());
    }
    next += frame;
    SleepUntil(next);
  }

  // CPU: idle, then busy with 20 placed voices kept going.
  const double seconds = 5;
  double c0 = CpuSeconds(), w0 = Now();
  for (next = Now(); Now() - w0 < seconds;) {
    engine.Frame(view, Now());
    next += frame;
    SleepUntil(next);
  }
  const double idle = (CpuSeconds() - c0) / (Now() - w0);
  int round = 0;
  c0 = CpuSeconds();
  w0 = Now();
  int mostBusy = 0;
  for (next = Now(); Now() - w0 < seconds;) {
    while (engine.PooledVoicesBusy() < 20) {
      const float a = float(round++) * 0.7f;
      engine.OnGameEvent(Event(game::EventKind::SaucerDestroyed, {10 * std::cos(a), 0, 10 * std::sin(a)}));
      engine.Frame(view, Now());
    }
    mostBusy = std::max(mostBusy, engine.PooledVoicesBusy());
    engine.Frame(view, Now());
    next += frame;
    SleepUntil(next);
  }
  const double busy = (CpuSeconds() - c0) / (Now() - w0);
  engine.Attach(nullptr);  // closes the device: the WAV is complete

  benchutil::Wav w;
  if (!benchutil::ReadWav(wav, w)) {
    std::fprintf(stderr, "audio_bench: cannot read %s\n", wav.c_str());
    return 1;
  }
  std::printf("WAV: %d Hz, %.2f s\n", w.rate, double(w.peaks.size()) / w.rate);
  double worst = 0, sum = 0;
  int found = 0;
  for (size_t i = 0; i < tickClock.size() && i < playedAt.size(); ++i) {
    // The first sample above -40 dBFS from the tick on.
    size_t s = size_t(std::max(0.0, tickClock[i]) * w.rate);
    while (s < w.peaks.size() && w.peaks[s] < 0.01f) ++s;
    if (s >= w.peaks.size()) continue;
    const double heard = double(s) / w.rate;
    const double latency = heard - tickClock[i];
    worst = std::max(worst, latency);
    sum += latency;
    ++found;
    std::printf("shot %zu: tick at %.4f s of the device clock, played at %.4f, first heard in the file at %.4f: %.1f ms\n",
                i + 1, tickClock[i], playedAt[i], heard, latency * 1000);
  }
  if (found) std::printf("event to heard, in the file's time: mean %.1f ms, worst %.1f ms over %d shots\n", sum / found * 1000, worst * 1000, found);
  double wmax = 0, wsum = 0;
  for (double v : writtenAfter) {
    wmax = std::max(wmax, v);
    wsum += v;
  }
  if (!writtenAfter.empty())
    std::printf("event to written into the file, in real time: mean %.1f ms, worst %.1f ms over %zu shots\n",
                wsum / double(writtenAfter.size()) * 1000, wmax * 1000, writtenAfter.size());
  std::printf("CPU, whole process: %.2f %% of one core idle, %.2f %% with %d voices playing (%.2f %% for the voices)\n",
              idle * 100, busy * 100, mostBusy, (busy - idle) * 100);
  std::remove(wav.c_str());
  std::remove(conf.c_str());
  return 0;
}
