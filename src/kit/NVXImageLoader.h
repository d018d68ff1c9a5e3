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
#include "kit/NVXHeightmapMesh.h"

// A picture that could not be read or decoded.
class EInvalidImage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace NVXImage {
// Largest picture accepted, in pixels: each pixel becomes a terrain cell, whose mesh must stay
// within its memory budget.
constexpr int64_t kMaxPixels = NVXHeightmapMesh::kMaxCells;
// Largest encoded picture read from a file or stream, in bytes: far above any picture of
// kMaxPixels (an uncompressed 16-bit RGBA one takes 8 bytes a pixel).
constexpr size_t kMaxEncodedBytes = size_t(64) << 20;

// Decodes an encoded picture into straight RGBA pixels. The header is read first (NVXImageHeader.h):
// a picture of more than kMaxPixels is refused before anything is decoded.
TBitmap Decode(std::span<const uint8_t> bytes);
// Reads the rest of a stream (at most kMaxEncodedBytes) and decodes it.
TBitmap DecodeStream(std::istream& in);
// Reads a whole file and decodes it.
TBitmap DecodeFile(const std::string& path);
// Reads the rest of a stream into memory; EInvalidImage when it fails or is too large.
std::vector<uint8_t> ReadAll(std::istream& in);
}  // namespace NVXImage
