#pragma once
// Decoding of heightmap pictures (PNG, BMP, GIF; not JPEG) from bytes, files and streams into TBitmap.
// Every failure is an EInvalidImage with a message saying what went wrong; nothing is half-decoded.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>
#include "framework/bitmap.h"

// A picture that could not be read or decoded.
class EInvalidImage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace NVXImage {
// Largest picture accepted, in pixels: each pixel becomes a terrain cell of 4 vertices.
constexpr int64_t kMaxPixels = int64_t(2048) * 2048;
// Largest encoded picture read from a file or stream, in bytes.
constexpr size_t kMaxEncodedBytes = size_t(256) << 20;

// Decodes an encoded picture into straight RGBA pixels.
TBitmap Decode(std::span<const uint8_t> bytes);
// Reads the rest of a stream (at most kMaxEncodedBytes) and decodes it.
TBitmap DecodeStream(std::istream& in);
// Reads a whole file and decodes it.
TBitmap DecodeFile(const std::string& path);
// Reads the rest of a stream into memory; EInvalidImage when it fails or is too large.
std::vector<uint8_t> ReadAll(std::istream& in);
}  // namespace NVXImage
