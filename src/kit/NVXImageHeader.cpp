/*
 * Inspects encoded pictures without decoding any pixels and explains why a file or path is
 * unusable. ReadHeader recognises the format from the leading bytes and takes the size from fixed
 * offsets, checking the length before each read. CheckPngChunks then walks a PNG whose signature
 * ReadHeader has already accepted. Refusals are thrown as EInvalidImage, whereas FileProblem
 * returns its reason as text.
 */
#include "kit/NVXImageHeader.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include "kit/NVXImageLoader.h"

namespace NVXImage {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool StartsWith(std::span<const uint8_t> bytes, const void* prefix, size_t n) {
  return bytes.size() >= n && std::memcmp(bytes.data(), prefix, n) == 0;
}

// Bytes are combined by shifts, so the result does not depend on the machine's byte order: 00 00
// 01 00 reads as 256 here and as 65536 in Le32.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
uint32_t Le16(const uint8_t* p) { return uint32_t(p[1]) << 8 | p[0]; }

[[noreturn]] void Refuse(const std::string& cause) { throw EInvalidImage("Cannot decode the image: " + cause); }

void NeedHeader(std::span<const uint8_t> bytes, size_t n, const char* format) {
  if (bytes.size() < n) Refuse(std::string("the file ends inside its ") + format + " header");
}

}  // namespace

THeader ReadHeader(std::span<const uint8_t> bytes) {
  THeader h;
  if (bytes.empty()) Refuse("the file is empty");
  const uint8_t* p = bytes.data();
  // A file shorter than the signature that matches it so far counts as a PNG, so a 3-byte stub is
  // reported as ending inside its header rather than as an unknown format.
  if (StartsWith(bytes, kPngSignature, sizeof kPngSignature) ||
      (bytes.size() < sizeof kPngSignature && std::memcmp(p, kPngSignature, bytes.size()) == 0)) {
    NeedHeader(bytes, 24, "PNG");
    if (std::memcmp(p + 12, "IHDR", 4) != 0) Refuse("the PNG file does not begin with its IHDR chunk");
    h.format = TFormat::Png;
    h.width = Be32(p + 16);
    h.height = Be32(p + 20);
  } else if (StartsWith(bytes, "BM", 2)) {
    NeedHeader(bytes, 18, "BMP");
    const uint32_t infoSize = Le32(p + 14);
    h.format = TFormat::Bmp;
    if (infoSize == 12) {  // the oldest header: 16-bit sizes
      NeedHeader(bytes, 22, "BMP");
      h.width = Le16(p + 18);
      h.height = Le16(p + 20);
    } else {
      NeedHeader(bytes, 26, "BMP");
      // The cast restores the sign before widening to 64 bits, so even the lowest 32-bit height
      // can be negated. A negative width stays negative and is refused as empty below.
      h.width = int32_t(Le32(p + 18));
      h.height = int32_t(Le32(p + 22));
      if (h.height < 0) h.height = -h.height;  // rows stored top-down
    }
  } else if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) {
    NeedHeader(bytes, 10, "GIF");
    h.format = TFormat::Gif;
    h.width = Le16(p + 6);
    h.height = Le16(p + 8);
  } else if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) {
    Refuse("JPEG pictures are not read (use PNG, BMP or GIF)");
  } else {
    Refuse("not a PNG, BMP or GIF picture");
  }
  if (h.width <= 0 || h.height <= 0)
    Refuse(std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels: the picture is empty");
  return h;
}

// The input must hold at least the whole signature, because the walk starts just after it and the
// subtractions are unsigned.
std::vector<uint8_t> CheckPngChunks(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> kept;
  bool dropped = false;
  size_t at = sizeof kPngSignature;
  while (true) {
    // Twelve bytes are the least a chunk takes: length, type and checksum around an empty body.
    if (bytes.size() - at < 12) Refuse("the PNG file is cut short (it ends before its IEND chunk)");
    const uint32_t length = Be32(&bytes[at]);
    const uint8_t* type = &bytes[at + 4];
    // Comparing with the bytes left, instead of adding length to the position first, cannot
    // overflow.
    if (length > bytes.size() - at - 12) Refuse("the PNG file is cut short (a chunk runs past its end)");
    const size_t next = at + 12 + length;
    if (length == 0 && std::memcmp(type, "IDAT", 4) == 0) {
      // Nothing is copied until the first empty IDAT; the prefix is then taken in one go and later
      // chunks are appended. A file without one returns an empty vector, meaning the original
      // bytes can be used.
      if (!dropped) kept.assign(bytes.begin(), bytes.begin() + std::ptrdiff_t(at));
      dropped = true;
    } else if (dropped) {
      kept.insert(kept.end(), bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(next));
    }
    at = next;
    if (std::memcmp(type, "IEND", 4) == 0) break;
  }
  // Bytes after IEND are carried over unchanged.
  if (dropped) kept.insert(kept.end(), bytes.begin() + std::ptrdiff_t(at), bytes.end());
  return kept;
}

std::string FileProblem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "no such file" : std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (!S_ISREG(st.st_mode)) return "is not a regular file (a pipe, a device...)";
  return {};
}

}  // namespace NVXImage
