/*
 * Turns encoded bytes, a stream or a file into a four-channel bitmap, or throws EInvalidImage with
 * the cause. DecodeFile opens the file and passes it to DecodeStream, which gathers the bytes with
 * ReadAll and hands them to Decode. Decode checks the encoded size, then the header, then the PNG
 * chunks, and only after that lets stb_image allocate pixels.
 */
#include "kit/NVXImageLoader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include "kit/NVXImageHeader.h"

// stb_image is built with the PNG, BMP and GIF decoders only (src/stb/stb_impl.c).
#include <stb_image.h>

namespace NVXImage {

namespace {

[[noreturn]] void Refuse(const std::string& cause) { throw EInvalidImage("Cannot decode the image: " + cause); }

// The decoder's own reason, or what an empty one means: it ran out of data or met nonsense.
std::string DecoderReason() {
  const char* reason = stbi_failure_reason();
  return reason && reason[0] ? std::string("the picture data is damaged (") + reason + ")"
                             : "the picture data is damaged or cut short";
}

}  // namespace

TBitmap Decode(std::span<const uint8_t> bytes) {
  if (bytes.size() > kMaxEncodedBytes) Refuse("the file is larger than " + std::to_string(kMaxEncodedBytes >> 20) + " MB");
  // The size from the header, before a single pixel is decoded: a forged header cannot make us
  // allocate gigabytes.
  const THeader header = ReadHeader(bytes);
  // Each side is tested alone first, so the product is formed only from sides within the limit;
  // two PNG sides near 2^32 would overflow int64_t.
  if (header.width > kMaxPixels || header.height > kMaxPixels || header.width * header.height > kMaxPixels) {
    // Worked out in double because the refused sizes can be huge. At 248 bytes a cell, 2000 x 2000
    // pixels reports 946 MB.
    const double mb = double(header.width) * double(header.height) * double(NVXHeightmapMesh::kBytesPerCell) / double(1 << 20);
    Refuse(std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels is too large: its terrain would take " +
           std::to_string(int64_t(mb + 0.5)) + " MB, more than the " +
           std::to_string(NVXHeightmapMesh::kBudgetBytes >> 20) + " MB allowed (at most " + std::to_string(kMaxPixels) +
           " pixels, such as 1040 x 1040)");
  }
  // Declared outside the block because bytes may point into it until decoding ends.
  std::vector<uint8_t> mended;
  if (header.format == TFormat::Png) {
    mended = CheckPngChunks(bytes);
    if (!mended.empty()) bytes = mended;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = int(bytes.size());
  int w = 0, h = 0, comp = 0;
  // The 4 requests RGBA whatever the file holds, matching the copy below. The unique_ptr frees the
  // pixels even when a later step throws.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, len, &w, &h, &comp, 4),
                                                  stbi_image_free);
  if (!pixels) Refuse(DecoderReason());
  if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxPixels) Refuse("the decoded size differs from the header's");
  TBitmap bmp(w, h);
  std::memcpy(bmp.MapWrite(), pixels.get(), size_t(w) * size_t(h) * 4);
  return bmp;
}

std::vector<uint8_t> ReadAll(std::istream& in) {
  std::vector<uint8_t> bytes;
  char chunk[64 * 1024];
  while (in) {
    // The last read usually comes up short and sets the fail bit, yet gcount still gives the bytes
    // to keep.
    in.read(chunk, sizeof chunk);
    const std::streamsize n = in.gcount();
    if (n <= 0) break;
    // Tested before the insert, so the buffer never grows past the limit.
    if (bytes.size() + size_t(n) > kMaxEncodedBytes) throw EInvalidImage("Cannot read the image: stream too large");
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  // Reaching the end is normal; only the bad bit marks a real read error.
  if (in.bad()) throw EInvalidImage("Cannot read the image: stream read error");
  return bytes;
}

TBitmap DecodeStream(std::istream& in) {
  const std::vector<uint8_t> bytes = ReadAll(in);
  return Decode(bytes);
}

TBitmap DecodeFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw EInvalidImage("Cannot open the image file \"" + path + "\": " + std::strerror(errno));
  try {
    return DecodeStream(f);
  } catch (const EInvalidImage& e) {
    // Rethrown to add the path, which the inner functions do not know.
    throw EInvalidImage(std::string(e.what()) + " (file \"" + path + "\")");
  }
}

}  // namespace NVXImage
