#pragma once
// Reads the WAV file OpenAL Soft's wave backend writes (16-bit, 32-bit integer or float PCM): the
// loudest channel of each frame, as -1..1. Enough for finding when a sound starts.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace benchutil {

struct Wav {
  int rate = 0;
  std::vector<float> peaks;  // per frame, the largest magnitude over the channels
};

inline bool ReadWav(const std::string& path, Wav& out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) return false;
  auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, &d[at], 2); return v; };
  auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, &d[at], 4); return v; };
  int channels = 0, bits = 0, format = 0;
  for (size_t at = 12; at + 8 <= d.size();) {
    const uint32_t size = u32(at + 4);
    const size_t body = at + 8;
    if (std::memcmp(&d[at], "fmt ", 4) == 0 && body + 16 <= d.size()) {
      format = u16(body);
      channels = u16(body + 2);
      out.rate = int(u32(body + 4));
      bits = u16(body + 14);
      if (format == 0xFFFE && body + 26 <= d.size()) format = u16(body + 24);  // extensible: the sub-format
    } else if (std::memcmp(&d[at], "data", 4) == 0 && channels > 0) {
      // A file whose writer did not close it says 0 or too much: read what is there.
      const size_t end = std::min(d.size(), size == 0 ? d.size() : body + size);
      const size_t frameBytes = size_t(channels) * size_t(bits / 8);
      for (size_t f = body; f + frameBytes <= end; f += frameBytes) {
        float peak = 0;
        for (int c = 0; c < channels; ++c) {
          const size_t s = f + size_t(c) * size_t(bits / 8);
          float v = 0;
          if (bits == 16) v = float(int16_t(u16(s))) / 32768.f;
          else if (bits == 32 && format == 3) std::memcpy(&v, &d[s], 4);
          else if (bits == 32) v = float(int32_t(u32(s))) / 2147483648.f;
          peak = std::max(peak, std::abs(v));
        }
        out.peaks.push_back(peak);
      }
      return out.rate > 0;
    }
    at = body + size + (size & 1);
  }
  return false;
}

}  // namespace benchutil
