#pragma once
// A CPU picture of 8-bit RGBA pixels (straight alpha, R first in memory).
// The renderer uploads it as a texture and re-uploads whenever Version() changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
  // Resizes, clearing every pixel to transparent black. Negative sizes count as 0.
  void SetSize(int width, int height);
  void SetWidth(int w) { SetSize(w, height_); }
  void SetHeight(int h) { SetSize(width_, h); }
  // Read access: 4 bytes per pixel, rows top to bottom.
  const uint8_t* Data() const;
  // Write access; marks the bitmap changed.
  uint8_t* MapWrite();
  // Pixel as 0xAARRGGBB; out-of-range coordinates give 0.
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t argb);
  // Copies pixels and size from another bitmap.
  void Assign(const TBitmap& other);
  void Clear(uint32_t argb);
  // Stack blur of the given radius on all four channels (radius < 1 does nothing).
  void StackBlur(int radius);
  // Changes each time the pixels or size change (for texture caches).
  uint64_t Version() const { return version_; }
  // Unique identity for caches that outlive a bitmap object's address.
  uint64_t Id() const { return id_; }
  // Borrowed, read-only pixels (embedded assets): no copy is made. The memory must outlive the bitmap.
  static std::shared_ptr<TBitmap> FromStatic(int width, int height, const uint8_t* rgba);
  // Says the pixels will not be read for a while (the renderer has its own copy): the pages of
  // borrowed pixels that a file holds (the executable's read-only pages) leave the process and come
  // back from the file on the next read. Nothing is ever lost: pages that only memory holds stay.
  // Owned pixels stay too.
  void DropResidentPixels() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  uint64_t id_ = NextId();
  static uint64_t NextId();
  const uint8_t* static_ = nullptr;
};
