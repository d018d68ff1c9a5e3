#pragma once
// The data files of the web build, written on the host by tavrin_webpack and read in the browser:
// the art (the same pictures the desktop embeds) and the glyphs of the game's fonts, rasterised by
// the host's FreeType. Two files, so that the menu starts on the small first one while the second,
// the space screen's large textures, still loads. All numbers little-endian.
// The first file (the menu's):
//   "TVPK" u32 version, u64 art id, u64 art size (the second file's pixel bytes)
//   u32 images; each: str name, u32 width, u32 height, u8 where (0: its pixels follow here; 1: they
//     are in the second file), then, when here, width*height*4 bytes of RGBA rows in which every
//     byte is stored as the difference from the same channel of the pixel on its left (the first
//     pixel of a row as it is): gzip then packs the smooth art far tighter.
//   u32 faces; each: str family, u8 bold, u8 italic, u32 sizes; each size: u32 pixelSize,
//     f32 ascender, f32 descender, f32 lineHeight, u32 glyphs; each glyph: u32 code point,
//     f32 advance, i32 bearingX, i32 bearingY, u32 width, u32 height, width*height coverage bytes.
//   str = u16 length + bytes.
// The second file (the art):
//   "TVPA" u32 version, u64 art id, then the rows (stored as above) of every picture the first file
//   places there, in its order. The id (a hash of those bytes) ties the two files of one build
//   together: a stale copy of either from a browser's cache is refused, not shown garbled.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace webpack {

inline constexpr char kMagic[4] = {'T', 'V', 'P', 'K'};
inline constexpr char kArtMagic[4] = {'T', 'V', 'P', 'A'};
inline constexpr uint32_t kVersion = 2;
inline constexpr size_t kArtHeaderSize = 16;  // magic, version, id

// FNV-1a, 64 bits: the art file's id.
inline uint64_t ArtId(const uint8_t* data, size_t size) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ull;
  return h;
}

// A truncated or malformed data file.
class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the stream front to back; every read checks that the bytes are there.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  const uint8_t* Bytes(size_t n) {
    if (n > size_t(end_ - p_)) throw PackError("the data file is truncated");
    const uint8_t* at = p_;
    p_ += n;
    return at;
  }
  uint32_t U32() {
    const uint8_t* b = Bytes(4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  int32_t I32() { return int32_t(U32()); }
  uint64_t U64() {
    const uint64_t low = U32();
    return low | uint64_t(U32()) << 32;
  }
  float F32() {
    const uint32_t u = U32();
    float f = 0;
    std::memcpy(&f, &u, 4);
    return f;
  }
  uint8_t U8() { return *Bytes(1); }
  std::string Str() {
    const uint8_t* b = Bytes(2);
    const size_t n = size_t(b[0]) | size_t(b[1]) << 8;
    const uint8_t* s = Bytes(n);
    return std::string(reinterpret_cast<const char*>(s), n);
  }
  bool AtEnd() const { return p_ == end_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// Undoes the left-difference of one picture's rows in place (see the layout above).
inline void UnfilterRows(uint8_t* rgba, size_t width, size_t height) {
  for (size_t y = 0; y < height; ++y) {
    uint8_t* row = rgba + y * width * 4;
    for (size_t i = 4; i < width * 4; ++i) row[i] = uint8_t(row[i] + row[i - 4]);
  }
}

// Stores one picture's rows as left differences (the writer's side of UnfilterRows).
inline void FilterRows(uint8_t* rgba, size_t width, size_t height) {
  for (size_t y = 0; y < height; ++y) {
    uint8_t* row = rgba + y * width * 4;
    for (size_t i = width * 4; i-- > 4;) row[i] = uint8_t(row[i] - row[i - 4]);
  }
}

}  // namespace webpack
