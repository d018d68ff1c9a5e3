#pragma once
// What a heightmap file claims to be, read from its first bytes before anything is decoded: its
// format and its size, so that a picture too large for the terrain is refused for the price of
// reading a few bytes, and each kind of bad file gets its own cause.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace NVXImage {

enum class TFormat { Png, Bmp, Gif };

struct THeader {
  TFormat format = TFormat::Png;
  int64_t width = 0, height = 0;  // as the header gives them (a top-down BMP: its height made positive)
};

// The format and size from the header; EInvalidImage with the cause ("not a PNG, BMP or GIF
// picture", "the file ends inside its header", "0 x 0 pixels: the picture is empty"...).
THeader ReadHeader(std::span<const uint8_t> bytes);

// A PNG's chunks walked from the signature to IEND: EInvalidImage when the file ends before IEND
// or a chunk runs past its end. Returns the bytes without their empty IDAT chunks (legal, and
// carrying nothing, but they make the decoder copy from a null pointer), or nothing to change.
std::vector<uint8_t> CheckPngChunks(std::span<const uint8_t> bytes);

// Why a path names no picture file, for a message: "" when it is a regular file (symbolic links
// followed), else "no such file", "is a folder", "is not a regular file (a pipe, a device...)".
std::string FileProblem(const std::string& path);

}  // namespace NVXImage
