#include "kit/NVXImageLoader.h"

#include <cstring>
#include <fstream>
#include <memory>

// Only lossless formats a heightmap comes in: fewer decoders, less untrusted-input surface. JPEG
// is left out on purpose: the system's decoder writes out of bounds on crafted Huffman tables
// (found by fuzzing), and its compression noise makes bumpy terrain anyway.
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace NVXImage {

TBitmap Decode(std::span<const uint8_t> bytes) {
  if (bytes.empty()) throw EInvalidImage("Cannot decode the image: no data");
  if (bytes.size() > size_t(INT32_MAX)) throw EInvalidImage("Cannot decode the image: too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = int(bytes.size());
  int w = 0, h = 0, comp = 0;
  // Check the size before decoding so a forged header cannot make us allocate gigabytes.
  if (!stbi_info_from_memory(data, len, &w, &h, &comp))
    throw EInvalidImage(std::string("Cannot decode the image: ") + stbi_failure_reason());
  if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxPixels)
    throw EInvalidImage("Cannot decode the image: " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels is outside the supported size");
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, len, &w, &h, &comp, 4),
                                                  stbi_image_free);
  if (!pixels) throw EInvalidImage(std::string("Cannot decode the image: ") + stbi_failure_reason());
  if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxPixels) throw EInvalidImage("Cannot decode the image: bad size");
  TBitmap bmp(w, h);
  std::memcpy(bmp.MapWrite(), pixels.get(), size_t(w) * size_t(h) * 4);
  return bmp;
}

std::vector<uint8_t> ReadAll(std::istream& in) {
  std::vector<uint8_t> bytes;
  char chunk[64 * 1024];
  while (in) {
    in.read(chunk, sizeof chunk);
    const std::streamsize n = in.gcount();
    if (n <= 0) break;
    if (bytes.size() + size_t(n) > kMaxEncodedBytes) throw EInvalidImage("Cannot read the image: stream too large");
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  if (in.bad()) throw EInvalidImage("Cannot read the image: stream read error");
  return bytes;
}

TBitmap DecodeStream(std::istream& in) {
  const std::vector<uint8_t> bytes = ReadAll(in);
  return Decode(bytes);
}

TBitmap DecodeFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw EInvalidImage("Cannot open the image file \"" + path + "\"");
  try {
    return DecodeStream(f);
  } catch (const EInvalidImage& e) {
    throw EInvalidImage(std::string(e.what()) + " (file \"" + path + "\")");
  }
}

}  // namespace NVXImage
